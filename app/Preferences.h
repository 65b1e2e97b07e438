#pragma once
// What the program remembers between runs, in preferences.ini of the working
// folder (so MARVIQUE_WORK_DIR keeps a run's preferences apart): the projects
// opened or saved last (File > Open Recent), the window's size and place, and
// the layout of its panels.
//
//   TPreferences preferences(workspace.WorkingFolderPath() / "preferences.ini");
//   preferences.AddRecent("/home/me/site.fls");   // front of the list, at most ten
//   preferences.Recent();                          // newest first

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>

class QSettings;

namespace marvique {

class TPreferences {
 public:
  static constexpr int kRecentCount = 10;

  explicit TPreferences(const std::filesystem::path& file);
  ~TPreferences();

  // The recent projects, newest first, at most kRecentCount, each once.
  QStringList Recent() const;
  // Puts a project at the front (moving it there when listed already).
  void AddRecent(const QString& path);
  void RemoveRecent(const QString& path);
  void ClearRecent();

  // A saved piece of the window's layout by name ("geometry", "panels"), or
  // nothing before it was first saved.
  std::optional<QByteArray> Layout(const QString& name) const;
  void SetLayout(const QString& name, const QByteArray& state);
  std::optional<int> Number(const QString& name) const;
  void SetNumber(const QString& name, int value);

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace marvique
