// A stand-in for a starting program in the slot tests: the slot check and the taking of a slot
// exactly as the program's start runs them, for the program folder given as the argument.
// Prints "run <slot>", "same", "full", "nostore" or "busy"; a running one holds its slot until its
// input says "quit" (then gives it back) or ends.
#include "comm/protocol/glbMain.h"
#include "shell/main/InstanceSlots.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    if (argc < 2)
        return 2;
    AppPath = QString::fromLocal8Bit(argv[1]);
    TInstanceSlotStore Store;
    TSlotCheck Result = TSlotCheck::GuardBusy;
    bool Checked = false;
    Store.CheckWhenFree(AppPath, &App, [&](TSlotCheck Outcome) {
        Result = Outcome;
        Checked = true;
        App.quit();
    });
    if (!Checked)
        App.exec();
    static const char *const Names[] = {"run", "same", "full", "nostore", "busy"};
    if (Result != TSlotCheck::Run) {
        std::printf("%s\n", Names[int(Result)]);
        std::fflush(stdout);
        return 0;
    }
    Store.Take(AppPath);
    std::printf("run %d\n", Store.HeldSlot());
    std::fflush(stdout);
    std::string Line;
    while (std::getline(std::cin, Line) && Line != "quit") {
    }
    if (Line == "quit")
        Store.GiveBack(AppPath);
    return 0;
}
