#pragma once

class QHelpEvent;
class QString;
class QWidget;

// Text that comes from data (element fields, licence records, messages that
// quote them) is shown exactly as stored. Qt takes any text that looks like
// markup for rich text, so "&lt;1 K" would show as "<1 K" and "<b>x</b>" in bold.

// Shows a critical message box with plain text.
void showPlainCritical(QWidget* parent, const QString& title, const QString& text);

// Answers a tooltip event of widget by showing the widget's tooltip as plain
// text, or hiding the tooltip when it has none.
void showPlainToolTip(const QHelpEvent& event, QWidget* widget);
