#pragma once

#include <QVector>

#include <array>

class TFormVarnikForm;

// The configuration of one I/O module set as last read from the meter (set 1: IO11, IO21, IO31;
// set 2: IO12, IO22, IO32). The pages may edit the image's copy without changing this one.
struct TVarnikModuleSetState
{
    std::array<quint16, 3> DITypes{};   // digital-input type bits of the 1x, 2x and 3x module
    quint16 AOType = 0;                 // analog-output type of the 2x module
    std::array<quint16, 2> AOObjects{}; // sources of the 2x module's two analog outputs
    quint16 AIType = 0;                 // analog-input type of the 3x module
};

// Captures of the module presence, the I/O module settings and the analog-output transfer
// curves, keeping the logging channels (pulse and analog names, is-counter flags) in step with
// the modules fitted. Part of the Varnik device-logic form.
class TVarnikModuleCapture
{
public:
    std::array<TVarnikModuleSetState, 2> IOModulesState{};

    void CaptureModulePresence(quint16 StartAddr, const QVector<quint16> &Values);    // 0x102E
    void CaptureIOModuleSettings(quint16 StartAddr, const QVector<quint16> &Values);  // 0x109E
    void CaptureTransferCurves(quint16 StartAddr, const QVector<quint16> &Values);    // 0x10D0

    // Pulse channel k is named after its input when the input counts and its module is fitted;
    // analog channels are named when their module is fitted.
    void RefreshPulseChannelNames();
    void RefreshAnalogChannelNames();

private:
    TFormVarnikForm &Form();
    int WordAsRead(const char *Key) const;

    QVector<quint16> FModuleWords;   // the module block as last read: what its curves are shown by
};
