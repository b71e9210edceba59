#pragma once

#include <QVector>

class TFormTesmoForm;

// What the Tesmo form keeps of the network module's blocks: addresses and ports (0x2002 below
// "3.01", 0x1C03 from "3.01"), the MAC address that unit 254 answers (0xF060), and the
// description, language, web password and mail settings of Net Module 2 (0x2100.. below
// "3.01", 0x1D00.. from "3.01"), stored in the settings image as the pages show them. Part of
// the Tesmo form.
class TTesmoNetModuleCapture
{
public:
    // Any block of the module in either map; the two maps' blocks lie apart.
    void CaptureNetModule(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureNetModuleMAC(quint16 StartAddr, const QVector<quint16> &Values);    // 3 words

private:
    TFormTesmoForm &Form();
};
