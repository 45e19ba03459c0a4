#pragma once

// What one logging category says while a test runs, with the category
// switched on for that while.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Switches every level of the category `name` on and collects its messages
// while it lives; the messages of other categories go on to the handler
// before it. One capture at a time.
class TLogCapture {
public:
    explicit TLogCapture(const char* name) : v_name(name) {
        v_instance = this;
        v_previous = qInstallMessageHandler(&Handle);
        QLoggingCategory::setFilterRules(QString::fromLatin1(v_name) + QStringLiteral("=true"));
    }
    ~TLogCapture() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(v_previous);
        v_instance = nullptr;
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    const QStringList& Lines() const { return v_lines; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (v_instance && context.category && v_instance->v_name == context.category)
            v_instance->v_lines.append(text);
        else if (v_previous)
            v_previous(type, context, text);
    }

    QByteArray v_name;
    QStringList v_lines;
    static inline TLogCapture* v_instance = nullptr;
    static inline QtMessageHandler v_previous = nullptr;
};
