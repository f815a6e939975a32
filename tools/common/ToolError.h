#pragma once

#include <QString>
#include <stdexcept>

// A failure of a tool that is not the database's: a file in the way, an option that cannot be
// used. Its text is meant for the person who started the tool.
class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};
