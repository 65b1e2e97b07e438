// The preferences file: an INI file written through QSettings.

#include "app/Preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace marvique {

namespace {

constexpr char kRecentKey[] = "recent/projects";

// The same file however it was named: absolute, with "." and ".." resolved.
QString Normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

TPreferences::TPreferences(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat)) {}

TPreferences::~TPreferences() = default;

QStringList TPreferences::Recent() const {
  QStringList listed = settings_->value(kRecentKey).toStringList();
  QStringList recent;
  for (const QString& path : listed)
    if (!path.isEmpty() && !recent.contains(path) && recent.size() < kRecentCount) recent.push_back(path);
  return recent;
}

void TPreferences::AddRecent(const QString& path) {
  // The normalised form is what gets stored and matched, so "dir/../site.fls" and "site.fls" in
  // the same folder share one entry.
  const QString file = Normalised(path);
  QStringList recent = Recent();
  recent.removeAll(file);
  recent.prepend(file);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings_->setValue(kRecentKey, recent);
  // Every setter syncs at once, so the file on disk follows each change.
  settings_->sync();
}

void TPreferences::RemoveRecent(const QString& path) {
  QStringList recent = Recent();
  recent.removeAll(path);
  // Both the spelling given and its normalised form are removed, so a listed entry goes in either
  // spelling.
  recent.removeAll(Normalised(path));
  settings_->setValue(kRecentKey, recent);
  settings_->sync();
}

void TPreferences::ClearRecent() {
  settings_->remove(kRecentKey);
  settings_->sync();
}

std::optional<QByteArray> TPreferences::Layout(const QString& name) const {
  const QVariant value = settings_->value("window/" + name);
  // An absent key gives an invalid QVariant and so nothing, while a stored empty value still
  // counts as saved.
  if (!value.isValid()) return std::nullopt;
  return value.toByteArray();
}

void TPreferences::SetLayout(const QString& name, const QByteArray& state) {
  settings_->setValue("window/" + name, state);
  settings_->sync();
}

std::optional<int> TPreferences::Number(const QString& name) const {
  bool ok = false;
  const int value = settings_->value("window/" + name).toInt(&ok);
  // A missing or non-numeric value fails toInt and gives nothing rather than 0.
  if (!ok) return std::nullopt;
  return value;
}

void TPreferences::SetNumber(const QString& name, int value) {
  settings_->setValue("window/" + name, value);
  settings_->sync();
}

}  // namespace marvique
