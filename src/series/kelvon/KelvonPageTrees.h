#pragma once

class QTreeWidget;
class QTreeWidgetItem;

// The two page trees of the Kelvon view and the page a node opens.

// "Real-Time Metering", "Data Log", "Device Information" and "General", "Data Log"; the
// "Data Log" nodes only for a Kelvon B from "2.01" whose meter keeps a data log.
void BuildKelvonPageTrees(QTreeWidget *Readings, QTreeWidget *Settings, int Model,
                          bool NewFirmware, bool DataLogPresent);

// The page (TKelvonPage) a node of the Readings or Settings tree opens; -1 for no node or a
// node of another text.
int KelvonReadingsPageOfNode(const QTreeWidgetItem *Node);
int KelvonSettingsPageOfNode(const QTreeWidgetItem *Node);
