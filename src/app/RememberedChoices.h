#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/SettingsStore.h"

// What the operator left behind in one run and finds again in the next: where each window stood,
// the folders and the kind of file last chosen. Kept in sections of their own, apart from the
// program's settings, and read leniently: a value that does not make sense is as if absent.
//
// Only the program itself remembers (its start turns it on): a window made on its own, as the
// tests make them, neither reads nor writes the operator's choices.
namespace RememberedChoices {
void SetEnabled(bool enabled);
bool Enabled();

inline const QString kWindowsSection = QStringLiteral("Windows");
inline const QString kChoicesSection = QStringLiteral("Choices");

// A window's place (without its frame) under its name, as it was left; none when nothing sensible
// is kept.
std::optional<QRect> WindowPlace(const QString& window);
SettingsStore::WriteResult RememberWindowPlace(const QString& window, const QRect& place);
// The text a place is kept as, and back.
QString PlaceText(const QRect& place);
std::optional<QRect> PlaceFromText(const QString& text);

// A folder kept under `key`, while it still exists; empty otherwise.
QString Folder(const QString& key);
SettingsStore::WriteResult RememberFolder(const QString& key, const QString& folder);
// A value kept under `key` when it is one of `allowed`; empty otherwise.
QString Choice(const QString& key, const QStringList& allowed);
SettingsStore::WriteResult RememberChoice(const QString& key, const QString& value);

inline const QString kExportFolderKey = QStringLiteral("ExportFolder");
inline const QString kExportFormatKey = QStringLiteral("ExportFormat");
inline const QString kPdfFolderKey = QStringLiteral("PdfFolder");
}  // namespace RememberedChoices

// The folder the last export went into, where every export's file dialog starts; empty when none
// is known (the dialog then starts where it would).
QString LastExportFolder();
// Called with the file an export was written to.
void RememberExportFolderOf(const QString& exportedFile);
