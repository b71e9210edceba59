#include "series/kelvon/KelvonRegistration.h"
#include "series/ostrelin/OstrelinRegistration.h"
#include "series/pyrel/PyrelRegistration.h"
#include "series/tesmo/TesmoRegistration.h"
#include "series/varnik/VarnikRegistration.h"
#include "shell/main/ProgramStart.h"

#include <QApplication>

// The families are made known here, at the entry point, so that the shell never names one.
static void RegisterFamilies()
{
    RegisterPyrelFamily();
    RegisterTesmoFamily();
    RegisterVarnikFamily();
    RegisterKelvonFamily();
    RegisterOstrelinFamily();
}

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    RegisterFamilies();
    TProgramStart Start;
    return Start.Exec();
}
