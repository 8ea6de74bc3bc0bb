#include "Pagewell.h"
#include "platform/ProcessDumpProtection.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Kept out of core files like Pelmora, which starts it.
    ProcessDumpProtection::apply();

    // Started with standard input closed, the next file opened would take its number
    // and the remote control would read from it: an empty input holds the number.
    if (fcntl(STDIN_FILENO, F_GETFD) < 0)
        open("/dev/null", O_RDONLY);

    QApplication application(argc, argv);
    return Pagewell::run(QCoreApplication::arguments());
}
