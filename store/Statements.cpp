// The texts of the list, search and count statements.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Statements.h"

// Builds statement texts by splicing in quoted literals: QuotedStr doubles each single quote and
// wraps the text in quotes, SearchStatement tests one pattern against three columns, and
// CountStatement counts the rows of another statement.
QString QuotedStr(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SearchStatement(const QString& pattern) {
    // For example, the pattern %O'Neil% becomes '%O''Neil%', and that one literal is used in all
    // three LIKE tests.
    const QString q = QuotedStr(pattern);
    return QStringLiteral("Select * FROM tbl_Data WHERE CIM like ") + q + QStringLiteral(" or DATUM like ") + q +
           QStringLiteral(" or VERS like ") + q;
}

QString CountStatement(const QStringList& statement) {
    return QStringLiteral("SELECT COUNT(*) FROM (\r\n") + statement.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n) A");
}
