#pragma once
// The program's exception family. Every error carries the text shown to the user;
// database errors also carry the SQL detail separately for logs and problem reports.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message, QString detail = {})
        : m_message(std::move(message)), m_detail(std::move(detail)), m_what(m_message.toStdString()) {}
    const QString& Message() const { return m_message; }
    const QString& Detail() const { return m_detail; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    QString m_detail;
    std::string m_what;
};

// An error raised by the database engine or by the data-set layer.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The silent abort: ends the current operation without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};
