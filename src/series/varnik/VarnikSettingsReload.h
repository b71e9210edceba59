#pragma once

#include <QString>
#include <QtGlobal>

// Settings pages of the Varnik view always show the settings image. When the meter answers a
// read of a settings block, the device logic has already captured it into the image; the
// display table (VarnikDisplayRows.cpp) then reloads the settings page on show from it
// (TVarnikViewAction::ReloadSettingsPage: its LoadSettings) when that page is of the class the
// row names. A settings page of a new class takes its blocks by a row of the table: the row's
// page class, and ThenReloadSettings (VarnikDisplayDecoders.h) in the decoder slot.
//
// The General blocks choose the class by firmware and model:
//   0FFD, 1038   TFrameQBN_BaseSettings
//   1000         TFrameQB_BaseSettings ("Varnik" or a model outside A..C), TFrameQBG_BaseSettings
//                (A, B, C); then the wiring panels of whatever page is on show
//   101D         from "3.01" TFrameQBN_BaseSettings, below as 1000
//   102F         from "3.01" TFrameQBN_BaseSettings, below TFrameQB_BaseSettings for "Varnik"
//                only, TFrameQBG_BaseSettings for A, B, C

// The class of the General page that a General block reloads for that firmware and model;
// nullptr for a block that reloads none.
const char *VarnikGeneralReloadClass(quint16 Start, const QString &Firmware, int Model);

// The settings page classes that the view refreshes after a settings file was imported
// (RefreshSettingsPage: LoadSettings) and stores before an interactive export
// (StoreSettingsPage: StoreSettings), blank-separated. A new settings page class is added here.
const char *VarnikSettingsPageClasses();
