#include "shell/ProgramStart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    TProgramStart Start;
    return Start.Exec();
}
