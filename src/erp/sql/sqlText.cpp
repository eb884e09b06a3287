/*
 * Walks SQL text character by character, without parsing its grammar. Both public functions first
 * let SkipQuoted jump over a literal, quoted name or comment at the current index, so what they
 * match next is live SQL. One turns named parameters into question marks and lists the names; the
 * other cuts a statement at its final VALUES tuple. They share no state, and the input is never
 * changed.
 */
#include "erp/sql/sqlText.h"

namespace {

// Where the literal, quoted name or comment that starts at position from ends (the index after
// it), or from itself when none starts there.
qsizetype SkipQuoted(const QString& sql, qsizetype from) {
    const QChar c = sql[from];
    auto until = [&](QStringView closing, qsizetype start) {
        const qsizetype end = sql.indexOf(closing, start);
        return end < 0 ? sql.size() : end + closing.size();
    };
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside stands for one and continues the literal.
        qsizetype end = from + 1;
        // In 'it''s' the search stops at index 3, sees the second quote at 4, resumes at 5 and
        // returns 7.
        for (;;) {
            end = sql.indexOf(c, end);
            // An unclosed literal runs to the end of the text, so the callers' loops stop there.
            if (end < 0)
                return sql.size();
            if (end + 1 < sql.size() && sql[end + 1] == c) {
                end += 2;
                continue;
            }
            return end + 1;
        }
    }
    if (c == u'[')
        return until(u"]", from + 1);
    if (c == u'-' && sql.mid(from, 2) == u"--")
        return until(u"\n", from + 2);
    if (c == u'/' && sql.mid(from, 2) == u"/*")
        return until(u"*/", from + 2);
    return from;
}

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

TSqlPlaceholders ToPositional(const QString& sql) {
    TSqlPlaceholders result;
    result.positionalSql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuoted(sql, i);
        if (skipped != i) {
            result.positionalSql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        // "::" is a cast, not a parameter.
        const bool placeholder = sql[i] == u':' && i + 1 < sql.size() && IsNameChar(sql[i + 1]) &&
                                 (i == 0 || sql[i - 1] != u':');
        if (!placeholder) {
            result.positionalSql += sql[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && IsNameChar(sql[end]))
            ++end;
        // A name used twice is listed twice, so entry n belongs to the nth question mark: "a=:x OR
        // b=:x" gives x, x.
        result.names.append(sql.mid(i + 1, end - i - 1));
        result.positionalSql += u'?';
        i = end;
    }
    return result;
}

std::optional<TSqlValuesInsert> SplitValuesInsert(const QString& sql) {
    // The last VALUES outside literals, followed by one parenthesised tuple up to the end.
    qsizetype valuesAt = -1;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype skipped = SkipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        // Whole words only: the neighbours must not be name characters, so MYVALUES or VALUES_2
        // does not match.
        if ((i == 0 || !IsNameChar(sql[i - 1])) &&
            QStringView(sql).mid(i, 6).compare(u"VALUES", Qt::CaseInsensitive) == 0 &&
            (i + 6 == sql.size() || !IsNameChar(sql[i + 6])))
            valuesAt = i;
        ++i;
    }
    if (valuesAt < 0)
        return std::nullopt;
    qsizetype open = valuesAt + 6;
    while (open < sql.size() && sql[open].isSpace())
        ++open;
    if (open >= sql.size() || sql[open] != u'(')
        return std::nullopt;
    int depth = 0;
    qsizetype close = -1;
    for (qsizetype i = open; i < sql.size();) {
        const qsizetype skipped = SkipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        // For "(f(1), 2)" the depth goes 1, 2, 1, 0, so the inner parenthesis does not end the
        // tuple.
        if (sql[i] == u'(')
            ++depth;
        else if (sql[i] == u')' && --depth == 0) {
            close = i;
            break;
        }
        ++i;
    }
    if (close < 0)
        return std::nullopt;
    // Only blanks and one semicolon may follow; a second tuple or a trailing comment makes the
    // result empty.
    const QString rest = sql.mid(close + 1).trimmed();
    if (!rest.isEmpty() && rest != u";")
        return std::nullopt;
    return TSqlValuesInsert{sql.left(valuesAt + 6) + u' ', sql.mid(open, close - open + 1)};
}
