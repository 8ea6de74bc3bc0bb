/*
 * Parses the simulator's fault options into lists and later tells, for each command and
 * occurrence, which faults apply. A command fault is written KIND:N, with :BYTES added for a short
 * answer. A flipped byte is written main|backup:OFFSET[:N]. The unplug option sets two public
 * fields. actionFor and flippedOffsets match faults by kind or memory and by occurrence, where 0
 * (written "*") matches every occurrence. The caller supplies the occurrence numbers.
 */
#include "FaultPlan.h"

#include <QStringList>

namespace
{
    // The order must follow the Kind values: parseKind casts the matching index to Kind, and
    // kindName indexes this table by Kind.
    const char *const KIND_NAMES[FaultPlan::KINDS_COUNT] = {"read-versions",
                                                            "set-led-mode",
                                                            "select-memory",
                                                            "write-block",
                                                            "read-memory",
                                                            "read-serial-number",
                                                            "read-name",
                                                            "write-name",
                                                            "read-backup-disable-flag",
                                                            "write-backup-disable-flag"};

    bool parseKind(const QString &text, FaultPlan::Kind &kind)
    {
        for (int index = 0; index < FaultPlan::KINDS_COUNT; index++)
        {
            if (text == QLatin1String(KIND_NAMES[index]))
            {
                // Example: "write-block" sits at index 3, so it parses to the Kind with value 3.
                kind = static_cast<FaultPlan::Kind>(index);
                return true;
            }
        }
        return false;
    }

    // "*" (every occurrence, returned as 0) or a number from 1.
    bool parseOccurrence(const QString &text, int &occurrence)
    {
        if (text == QLatin1String("*"))
        {
            occurrence = 0;
            return true;
        }
        bool isValid = false;
        // Parsed in base 10. "abc" fails to parse, and "0" or "-2" parse but fail the lower bound;
        // only "*" yields 0.
        occurrence = text.toInt(&isValid);
        return isValid && occurrence >= 1;
    }
}

QString FaultPlan::kindName(Kind kind)
{
    // There is no bounds check: kind must be below KINDS_COUNT.
    return QString::fromLatin1(KIND_NAMES[kind]);
}

bool FaultPlan::hasAcknowledge(Kind kind)
{
    // Only the kinds listed here accept a wrong-acknowledge fault in _addCommandFault.
    switch (kind)
    {
        case KIND_SET_LED_MODE:
        case KIND_SELECT_MEMORY:
        case KIND_WRITE_BLOCK:
        case KIND_WRITE_NAME:
        case KIND_READ_BACKUP_DISABLE_FLAG:
        case KIND_WRITE_BACKUP_DISABLE_FLAG:
            return true;
        default:
            return false;
    }
}

bool FaultPlan::addNoAnswer(const QString &value, QString &errorMessage)
{
    return _addCommandFault(value, EFFECT_NO_ANSWER, errorMessage);
}

bool FaultPlan::addWrongAcknowledge(const QString &value, QString &errorMessage)
{
    return _addCommandFault(value, EFFECT_WRONG_ACKNOWLEDGE, errorMessage);
}

bool FaultPlan::addShortAnswer(const QString &value, QString &errorMessage)
{
    return _addCommandFault(value, EFFECT_SHORT_ANSWER, errorMessage);
}

bool FaultPlan::addFlippedByte(const QString &value, QString &errorMessage)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    FlippedByte flippedByte = {0, 0, 0};
    // Example: "backup:0x100:2" gives memory 1, offset 256 and occurrence 2; "main:5" keeps
    // occurrence 0, which matches every read.
    bool isValid = (parts.size() == 2 || parts.size() == 3) && (parts[0] == QLatin1String("main") || parts[0] == QLatin1String("backup"));
    if (isValid)
    {
        flippedByte.memory = parts[0] == QLatin1String("backup") ? 1 : 0;
        // Base 0 follows the C conventions: "0x100" is 256 and "010" is 8.
        flippedByte.offset = parts[1].toInt(&isValid, 0);
        // Offsets run from 0 to 131071.
        isValid = isValid && flippedByte.offset >= 0 && flippedByte.offset < 131072;
    }
    if (isValid && parts.size() == 3)
        isValid = parseOccurrence(parts[2], flippedByte.occurrence);
    if (!isValid)
    {
        errorMessage = QStringLiteral("--flip-byte expects main|backup:OFFSET[:N], not \"%1\"").arg(value);
        return false;
    }
    _flippedBytes.append(flippedByte);
    return true;
}

bool FaultPlan::setUnplugDuringRead(const QString &value, QString &errorMessage)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    bool isValid = parts.size() <= 2;
    int bytesCount = isValid ? parts[0].toInt(&isValid, 0) : -1;
    // The byte count here may equal 131072, one more than the largest offset --flip-byte accepts.
    isValid = isValid && bytesCount >= 0 && bytesCount <= 131072;
    int readNumber = 1;
    if (isValid && parts.size() == 2)
        isValid = parseOccurrence(parts[1], readNumber) && readNumber >= 1;
    if (!isValid)
    {
        errorMessage = QStringLiteral("--unplug-after-read-bytes expects BYTES[:N] (BYTES 0 to 131072, N from 1), not \"%1\"").arg(value);
        return false;
    }
    // A later option replaces an earlier one instead of adding to it.
    unplugAfterReadBytesCount = bytesCount;
    unplugDuringReadNumber = readNumber;
    return true;
}

FaultPlan::Action FaultPlan::actionFor(Kind kind, int occurrence) const
{
    Action action;
    for (const CommandFault &fault : _commandFaults)
    {
        // Every matching fault is combined into one action: "write-block:*" with no answer plus
        // "write-block:3" with a wrong acknowledge sets both flags on the third write. Among
        // several short answers, the last one listed sets the byte limit.
        if (fault.kind != kind || (fault.occurrence != 0 && fault.occurrence != occurrence))
            continue;
        if (fault.effect == EFFECT_NO_ANSWER)
            action.isAnswerSuppressed = true;
        else if (fault.effect == EFFECT_WRONG_ACKNOWLEDGE)
            action.isAcknowledgeWrong = true;
        else
            action.answerBytesLimit = fault.bytesCount;
    }
    return action;
}

QList<int> FaultPlan::flippedOffsets(int memory, int occurrence) const
{
    QList<int> offsets;
    for (const FlippedByte &flippedByte : _flippedBytes)
    {
        if (flippedByte.memory == memory && (flippedByte.occurrence == 0 || flippedByte.occurrence == occurrence))
            offsets.append(flippedByte.offset);
    }
    return offsets;
}

bool FaultPlan::_addCommandFault(const QString &value, Effect effect, QString &errorMessage)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    // The kind and occurrence are overwritten by parsing; bytesCount stays 0 except for a short
    // answer.
    CommandFault fault = {KIND_READ_VERSIONS, 0, effect, 0};
    // Example: "read-name:2:5" as a short answer gives read-name, occurrence 2 and a 5-byte limit;
    // "read-name:2" is rejected there for having too few parts.
    const int expectedPartsCount = effect == EFFECT_SHORT_ANSWER ? 3 : 2;
    bool isValid = parts.size() == expectedPartsCount && parseKind(parts[0], fault.kind) && parseOccurrence(parts[1], fault.occurrence);
    if (isValid && effect == EFFECT_SHORT_ANSWER)
    {
        // The byte count is parsed in base 10, unlike the --flip-byte offset.
        fault.bytesCount = parts[2].toInt(&isValid);
        isValid = isValid && fault.bytesCount >= 0;
    }
    if (isValid && effect == EFFECT_WRONG_ACKNOWLEDGE)
        isValid = hasAcknowledge(fault.kind);
    if (!isValid)
    {
        // The same message covers any part that failed; it shows ":BYTES" only for short answers.
        errorMessage = QStringLiteral("malformed fault \"%1\" (KIND:N%2, N from 1 or *; see --help)")
                           .arg(value, effect == EFFECT_SHORT_ANSWER ? QStringLiteral(":BYTES") : QString());
        return false;
    }
    _commandFaults.append(fault);
    return true;
}
