#pragma once

#include "series/varnik/VarnikIOModulesPage.h"

// I/O Modules *1: the first module of each type (IO11, IO21, IO31).
class TFrameQB_IOModules1 : public TVarnikIOModulesPage
{
    Q_OBJECT
public:
    explicit TFrameQB_IOModules1(TFormDeviceUI *AView);
};
