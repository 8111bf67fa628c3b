#pragma once

#include <QChar>
#include <QObject>
#include <functional>

namespace widgets {

// Handler types. The sender is the form, control or menu item that raised the event.
using NotifyEvent = std::function<void(QObject& sender)>;
// Key down: `key` is a Qt::Key code; setting it to 0 cancels the key.
using KeyEvent = std::function<void(QObject& sender, int& key, Qt::KeyboardModifiers shift)>;
// Key press: `key` is the typed character (Enter '\r', Esc '\x1b', Backspace '\b', Ctrl+letter 1..26);
// setting it to 0 cancels it, another character replaces it.
using KeyPressEvent = std::function<void(QObject& sender, QChar& key)>;
using CloseQueryEvent = std::function<void(QObject& sender, bool& canClose)>;

enum class CloseAction { None, Hide, Free, Minimize };
using CloseEvent = std::function<void(QObject& sender, CloseAction& action)>;

// Characters of the key-press chain.
inline constexpr char16_t keyEnter = 13;
inline constexpr char16_t keyEscape = 27;
inline constexpr char16_t keyBackspace = 8;

}  // namespace widgets
