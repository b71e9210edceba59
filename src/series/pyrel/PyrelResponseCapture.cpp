#include "series/pyrel/PyrelResponseCapture.h"

#include "comm/poller/frmPModbus.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "series/pyrel/PyrelIdentification.h"
#include "series/pyrel/PyrelSettingsCapture.h"
#include "series/pyrel/frmPyrelForm.h"

namespace {

using PyrelCaptureForm = TFormPyrelForm;

// The answers the form keeps something of: the start register and the exact count.
struct TPyrelCaptureRow
{
    quint16 Start;
    int Count;
    void (PyrelCaptureForm::*Capture)(quint16 StartAddr, const QVector<quint16> &Values);
};

const TPyrelCaptureRow PyrelCaptureRows[] = {
    {0x0400, 10, &PyrelCaptureForm::CaptureIdentification},
    {0x1000, 19, &PyrelCaptureForm::CaptureGeneral},
    {0x1009, 22, &PyrelCaptureForm::CaptureSettings},
    {0x1013, 7, &PyrelCaptureForm::CaptureSettings},
    {0x1015, 1, &PyrelCaptureForm::CaptureSettings},
    {0x101A, 3, &PyrelCaptureForm::CaptureSettings},
    {0x101D, 8, &PyrelCaptureForm::CaptureSettings},
    {0x1025, 1, &PyrelCaptureForm::CaptureSettings},
    {0x1027, 2, &PyrelCaptureForm::CaptureTrendSettings},
    {0x1028, 20, &PyrelCaptureForm::CaptureSettings},
    {0x103D, 1, &PyrelCaptureForm::CaptureSettings},
    {0x103E, 2, &PyrelCaptureForm::CaptureSettings},
    {0x1040, 2, &PyrelCaptureForm::CaptureSettings},
    {0x1086, 75, &PyrelCaptureForm::CaptureSettings},
    {0x10D1, 76, &PyrelCaptureForm::CaptureSettings},
    {0x111C, 75, &PyrelCaptureForm::CaptureSettings},
    {0x1167, 76, &PyrelCaptureForm::CaptureSettings},
    {0x14F0, 80, &PyrelCaptureForm::CaptureSettings},
    {0x32A8, 22, &PyrelCaptureForm::CaptureSettings},
    {0x4000, 66, &PyrelCaptureForm::CaptureRealTime},
    {0x4042, 8, &PyrelCaptureForm::CaptureTHD},
    {0x404A, 102, &PyrelCaptureForm::CaptureVoltageHarmonics},
    {0x40B0, 99, &PyrelCaptureForm::CaptureCurrentHarmonics},
    {0x4124, 108, &PyrelCaptureForm::CaptureDemandRecords},
    {0x4190, 86, &PyrelCaptureForm::CaptureDemandTotals},
    {0x11B2, 18, &PyrelCaptureForm::CaptureEnergy},
};

const TPyrelCaptureRow *PyrelCaptureRow(quint16 StartAddr, int Count)
{
    for (const TPyrelCaptureRow &Row : PyrelCaptureRows)
        if (Row.Start == StartAddr && Row.Count == Count)
            return &Row;
    return nullptr;
}

// Shown once the response has been handled.
void PyrelTellDateNotEncoded()
{
    Prompt::postMessage(QStringLiteral("Conversion Error"),
                        QStringLiteral("Invalid argument to time/date encode"), PromptIcon::Error);
}

// A conversion error of another kind is dropped.
void PyrelShowConversionError(const EConvertError &Error)
{
    if (Error.message().contains(QLatin1String("encode")))
        PyrelTellDateNotEncoded();
}

}  // namespace

TFormPyrelForm &TPyrelResponseCapture::Form()
{
    return static_cast<TFormPyrelForm &>(*this);
}

bool TPyrelResponseCapture::HasCapture(quint16 StartAddr, int Count)
{
    return PyrelCaptureRow(StartAddr, Count) != nullptr;
}

bool TPyrelResponseCapture::CaptureResponse(quint16 StartAddr, const QVector<quint16> &Values)
{
    const TPyrelCaptureRow *Row = PyrelCaptureRow(StartAddr, int(Values.size()));
    if (!Row)
        return false;
    try {
        (Form().*Row->Capture)(StartAddr, Values);
    } catch (const EConvertError &Error) {
        PyrelShowConversionError(Error);
    }
    return true;
}

// The model never switches: a meter the configured model does not take marks the caption
// with "?" and tells the user once, until an accepted answer ends it. Pyrel meters are not
// probed again meanwhile.
void TPyrelResponseCapture::CaptureIdentification(quint16, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    Device.IdentText = TPyrelIdentification::FromRegisters(Values);
    Device.FirmwareText = TPyrelIdentification::SoftwareVersion(Device.IdentText);
    Ct2Nominal = TPyrelIdentification::Ct2Nominal(Device.IdentText);
    if (TPyrelIdentification::Accepts(Device.SubType, Device.IdentText))
        Device.EndUnknownModel();
    else
        Device.ReportUnknownModel(QString());
}

// The password the meter answered is kept for the password gate and the General write; over
// Modbus TCP the image (and with it the General page and the settings file) holds none.
void TPyrelResponseCapture::CaptureGeneral(quint16 StartAddr, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    CaptureSettings(StartAddr, Values);
    Device.DevicePassword = TPyrelSettingsCapture::PasswordText(Values.at(0));
    LineToLineWiring = TPyrelSettingsCapture::LineToLineWiring(Values);
    Pt2Nominal = TPyrelSettingsCapture::TakeRatios(Values, Ct2Nominal, Device);
}

void TPyrelResponseCapture::CaptureTrendSettings(quint16 StartAddr, const QVector<quint16> &Values)
{
    CaptureSettings(StartAddr, Values);
    TrendInterval = Values.at(0);
}

void TPyrelResponseCapture::CaptureSettings(quint16 StartAddr, const QVector<quint16> &Values)
{
    TFormPyrelForm &Device = Form();
    const bool Tcp = Device.Connection && Device.Connection->IsTcp;
    if (TPyrelSettingsCapture(Device.Settings, Device, Tcp).Capture(StartAddr, Values)
        && TPyrelSettingsCapture::HoldsUnsetDate(StartAddr, Values))
        PyrelTellDateNotEncoded();   // once for the answer, though the block was kept
}
