#pragma once

#include "series/varnik/VarnikIOModulesPage.h"

// I/O Modules *2: the second module of each type (IO12, IO22, IO32).
class TFrameQB_IOModules2 : public TVarnikIOModulesPage
{
    Q_OBJECT
public:
    explicit TFrameQB_IOModules2(TFormDeviceUI *AView);
};
