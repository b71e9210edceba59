#pragma once

#include "shell/device/PageClasses.h"

#include <QString>

#include <span>

class TFormDeviceUI;

// The page factory of the Varnik view. Every page index names its page class; the General
// settings page (index 17) chooses its class by firmware and model. A page is made only for a
// class in VarnikPageClasses(), the classes built so far; the others give no page.

// The class of the General settings page: "TFrameQBN_BaseSettings" from firmware "3.01", else
// "TFrameQBG_BaseSettings" for the models A, B and C, else "TFrameQB_BaseSettings".
const char *VarnikGeneralPageClass(const QString &Firmware, int Model);

// The page class of a page index for that firmware and model; nullptr outside 0..33.
const char *VarnikPageClassName(int Page, const QString &Firmware, int Model);

// The page classes the factory builds. A page unit adds its row here
// ({"TFrameQB_Energy", &NewPage<TFrameQB_Energy>}).
std::span<const TPageClassRow> VarnikPageClasses();

// The page of the index, with the view as owner; nullptr when its class is not built.
QWidget *CreateVarnikPage(TFormDeviceUI *View, int Page, const QString &Firmware, int Model);
