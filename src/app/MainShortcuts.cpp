/*
 * Keeps one row per main-window command with its action name and key, indexed by the command's
 * value. The key texts in tool-tips and descriptions, and the actions added to the window, all
 * come from that row.
 */
#include "app/MainShortcuts.h"

#include <QAction>
#include <QWidget>
#include <array>

namespace linkdesk {
namespace {

struct TShortcutDesign {
  TMainCommand command;
  const char* actionName;  // the object name of its action in the window
  QKeyCombination key;
};

// Each row's position must equal its command's value, which the static_assert below checks,
// because DesignOf indexes the array directly.
constexpr std::array<TShortcutDesign, static_cast<size_t>(TMainCommand::Count)> kShortcuts{{
    {TMainCommand::Record, "acRecord", Qt::CTRL | Qt::Key_R},
    {TMainCommand::Insert, "acInsert", Qt::CTRL | Qt::Key_I},
    {TMainCommand::Delete, "acDelete", QKeyCombination(Qt::Key_Delete)},
    {TMainCommand::MoveUp, "acMoveUp", Qt::ALT | Qt::Key_Up},
    {TMainCommand::MoveDown, "acMoveDown", Qt::ALT | Qt::Key_Down},
    {TMainCommand::Refresh, "acRefresh", QKeyCombination(Qt::Key_F5)},
    {TMainCommand::GoToPlaying, "acGoToPlaying", Qt::CTRL | Qt::Key_J},
}};

constexpr bool InCommandOrder() {
  for (size_t i = 0; i < kShortcuts.size(); ++i) {
    if (static_cast<size_t>(kShortcuts[i].command) != i) return false;
  }
  return true;
}
static_assert(InCommandOrder(), "one row per command, in the order of TMainCommand");

// Only real commands may be passed: Count has no row.
const TShortcutDesign& DesignOf(TMainCommand command) {
  return kShortcuts[static_cast<size_t>(command)];
}

}  // namespace

QKeySequence ShortcutOf(TMainCommand command) { return QKeySequence(DesignOf(command).key); }

QString HintWithShortcut(const QString& hint, TMainCommand command) {
  return hint + QStringLiteral(" (") + ShortcutOf(command).toString(QKeySequence::NativeText) +
         QLatin1Char(')');
}

QString PlaylistKeysDescription() {
  const auto key = [](TMainCommand command) {
    return ShortcutOf(command).toString(QKeySequence::NativeText);
  };
  return QStringLiteral(
             "%1, %2: move the selected track. %3: go to the playing track. "
             "%4: refresh now.")
      .arg(key(TMainCommand::MoveUp), key(TMainCommand::MoveDown), key(TMainCommand::GoToPlaying),
           key(TMainCommand::Refresh));
}

void AddShortcut(QWidget& window, TMainCommand command, std::function<void()> run) {
  auto* action = new QAction(&window);
  action->setObjectName(QString::fromLatin1(DesignOf(command).actionName));
  action->setShortcut(ShortcutOf(command));
  // WindowShortcut makes the key work anywhere in the window while it is active, but not in
  // dialogs, which are windows of their own.
  action->setShortcutContext(Qt::WindowShortcut);
  // The action belongs to the window, and with the window as the connection's context, the lambda
  // that owns run goes away with it.
  QObject::connect(action, &QAction::triggered, &window, [run = std::move(run)] { run(); });
  window.addAction(action);
}

}  // namespace linkdesk
