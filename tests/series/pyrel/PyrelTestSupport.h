#pragma once

// Shared pieces of the Pyrel tests: a link stand-in and a window of a given model.
#include "comm/poller/frmPModbus.h"
#include "StandInLink.h"
#include "series/pyrel/frmPyrel.h"
#include "series/pyrel/frmPyrelForm.h"

#include <memory>

namespace PyrelTest {

// A connection without masters, polling or not, that counts the link drops asked of it.
class Link : public TStandInLink
{
public:
    using TStandInLink::TStandInLink;
    void DropTcpLink() override { ++Drops; }
    int Drops = 0;
};

// A window of Model as the device factory sets it up, at address 10 on Connection, with the view
// class given.
inline std::unique_ptr<TFormPyrelForm> NewForm(int Model, TFormPModbus *Connection,
                                               TViewClass View = &NewView<TFormPyrel>)
{
    std::unique_ptr<TFormPyrelForm> Form(
        TFormDeviceLogic::Create<TFormPyrelForm>(ContextOf(Connection), Model, View));
    Form->DevTypeIndex = PyrelFirstDeviceType + Model - xmA;
    Form->DevTypeName = Form->DevMemo = PyrelModelName(Model);
    Form->DevAddr = 10;
    Form->Connection = Connection;
    Form->setWindowTitle(Form->BuildCaption(Form->windowTitle()));
    return Form;
}

// The request the window hands to the poller now for the display pass.
inline QString NextDisplay(TFormPyrelForm &Form)
{
    QString Query;
    Form.NextDisplayQuery(Query);
    return Query;
}

}  // namespace PyrelTest
