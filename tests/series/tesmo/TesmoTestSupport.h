#pragma once

// Shared pieces of the Tesmo tests: a link stand-in, a window of a given model, and the
// identification registers of a text.
#include "TesmoTestPrint.h"
#include "StandInLink.h"
#include "IdentWords.h"

#include "comm/poller/frmPModbus.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

#include <QByteArray>
#include <QVector>

#include <memory>

namespace TesmoTest {

using Link = TStandInLink;

// Model code and variant ("FC 3"), hardware "HW10", firmware, release date 2023-04-15.
inline QVector<quint16> IdentOf(const char *Code, const char *Firmware, const char *Hardware = "HW10",
                                const char *Date = "230415")
{
    return IdentWords(QByteArray(Code) + Hardware + Firmware + Date);
}

// A window of Model as the device factory sets it up, at address 5 on Connection, with the
// view class given (nullptr: a window that never has a view).
inline std::unique_ptr<TFormTesmoForm> NewForm(int Model, TFormPModbus *Connection,
                                               TViewClass View = &NewView<TFormTesmo>)
{
    std::unique_ptr<TFormTesmoForm> Form(
        TFormDeviceLogic::Create<TFormTesmoForm>(ContextOf(Connection), Model, View));
    Form->DevTypeIndex = TesmoFirstDeviceType + Model;
    Form->DevTypeName = Form->DevMemo = TesmoModelName(Model);
    Form->DevAddr = 5;
    Form->Connection = Connection;
    Form->setWindowTitle(Form->BuildCaption(Form->windowTitle()));
    return Form;
}

}  // namespace TesmoTest
