#ifndef FAULTPLAN_H
#define FAULTPLAN_H

#include <QList>
#include <QString>

// The faults a test asks the simulated vault to show. Command kinds are named as in
// the command log (see kindName()); occurrences count from 1 per kind.
class FaultPlan
{
public:
    enum Kind
    {
        KIND_READ_VERSIONS,
        KIND_SET_LED_MODE,
        KIND_SELECT_MEMORY,
        KIND_WRITE_BLOCK,
        KIND_READ_MEMORY,
        KIND_READ_SERIAL_NUMBER,
        KIND_READ_NAME,
        KIND_WRITE_NAME,
        KIND_READ_BACKUP_DISABLE_FLAG,
        KIND_WRITE_BACKUP_DISABLE_FLAG,
        KINDS_COUNT
    };

    // What to do with one received command.
    struct Action
    {
        bool isAnswerSuppressed = false;
        bool isAcknowledgeWrong = false;
        int answerBytesLimit = -1;
    };

    static QString kindName(Kind kind);
    static bool hasAcknowledge(Kind kind);

    // Each parser takes the option's value; false with a message when it is malformed.
    bool addNoAnswer(const QString &value, QString &errorMessage);
    bool addWrongAcknowledge(const QString &value, QString &errorMessage);
    bool addShortAnswer(const QString &value, QString &errorMessage);
    bool addFlippedByte(const QString &value, QString &errorMessage);
    // BYTES[:N]: the Nth memory read (default the first) stops after BYTES bytes and the port closes.
    bool setUnplugDuringRead(const QString &value, QString &errorMessage);

    // The action for the occurrence-th command of this kind.
    Action actionFor(Kind kind, int occurrence) const;
    // Offsets to invert in the occurrence-th read of this memory.
    QList<int> flippedOffsets(int memory, int occurrence) const;

    int silentAfterCommandsCount = -1;
    int unplugAfterReadBytesCount = -1;
    // The memory read (counted over both memories from 1) that the unplug cuts.
    int unplugDuringReadNumber = 1;
    int unplugAfterWrittenBlocksCount = -1;

private:
    enum Effect
    {
        EFFECT_NO_ANSWER,
        EFFECT_WRONG_ACKNOWLEDGE,
        EFFECT_SHORT_ANSWER
    };

    // occurrence 0 stands for every occurrence.
    struct CommandFault
    {
        Kind kind;
        int occurrence;
        Effect effect;
        int bytesCount;
    };

    struct FlippedByte
    {
        int memory;
        int offset;
        int occurrence;
    };

    QList<CommandFault> _commandFaults;
    QList<FlippedByte> _flippedBytes;

    bool _addCommandFault(const QString &value, Effect effect, QString &errorMessage);
};

#endif
