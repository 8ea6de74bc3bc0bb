#ifndef OTHER_X11_PROGRAM_H
#define OTHER_X11_PROGRAM_H

// Header only: another program on the X11 display, played by xclip. It reads a selection
// as any program pastes it, and, constructed, takes a selection over with a text as a
// copy in another program does, holding it until it is destroyed or another program
// takes the selection.
//
//     QCOMPARE(OtherX11Program::read("primary"), QString("selected text"));
//     OtherX11Program copy("clipboard", "copied elsewhere");
//     QVERIFY(copy.waitUntilHeld());

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

class OtherX11Program
{
public:
    OtherX11Program(const QString &selection, const QString &text)
        : _selection(selection)
        , _text(text)
    {
        // -quiet keeps xclip in the foreground, so that it goes with this object.
        _holder.start(QStandardPaths::findExecutable("xclip"), {"-selection", selection, "-in", "-quiet"});
        _holder.write(text.toUtf8());
        _holder.closeWriteChannel();
    }

    ~OtherX11Program()
    {
        _holder.kill();
        _holder.waitForFinished();
    }

    OtherX11Program(const OtherX11Program &) = delete;
    OtherX11Program &operator=(const OtherX11Program &) = delete;

    // True once another program gets the text from the selection.
    bool waitUntilHeld() const
    {
        return QTest::qWaitFor([this]() { return read(_selection) == _text; }, 10000);
    }

    static bool isAvailable() { return !QStandardPaths::findExecutable("xclip").isEmpty(); }

    // What another program gets when it asks for the selection ("primary" or "clipboard")
    // now; empty when nothing is offered. This process answers the request while the
    // reader runs.
    static QString read(const QString &selection)
    {
        QProcess reader;
        reader.start(QStandardPaths::findExecutable("xclip"), {"-o", "-selection", selection});
        if (!QTest::qWaitFor([&reader]() { return reader.state() == QProcess::NotRunning; }, 10000))
        {
            reader.kill();
            reader.waitForFinished();
            return QStringLiteral("<no answer>");
        }
        return reader.exitCode() == 0 ? QString::fromUtf8(reader.readAllStandardOutput()) : QString();
    }

private:
    QString _selection;
    QString _text;
    QProcess _holder;
};

#endif
