/*
 * Runs one small statement over a list of texts: an assignment, or an if/then/else chain that
 * picks one. ProcessExpression stores the expression and the list, and the parsing methods then
 * move the shared currPos forward through the text, evaluating as they read. ParseStatement
 * chooses the branch, ParseAssignment writes the value EvalTerm computes, and EvalCondition
 * compares two such terms. Values stay texts throughout and become numbers only for arithmetic and
 * ordering. Errors raise EViewerError before the list is changed.
 */
#include "exchange/import/abasedp/edpParser.h"

#include "foundation/exceptions.h"
#include "foundation/text/translate.h"

#include <cmath>
#include <optional>

namespace {

// Characters the token reader passes over before a token and that end a bare token.
bool IsSkipped(QChar c) {
    return c == u' ' || c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'<' ||
           c == u'=' || c == u'>';
}

bool IsTermOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

// A number in the program's own form: "." as decimal separator, no thousands separator, no
// "inf" or "nan".
std::optional<double> NumberOf(const QString& text) {
    // Empty text fails the conversion too, so an empty variable counts as text and not as 0.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString NumberText(double value) {
    // Fifteen significant digits hide binary rounding: 0.1+0.2 gives "0.3", not
    // "0.30000000000000004".
    return QString::number(value, 'g', 15);
}

// Fills "%s" and "%d" placeholders in their order.
QString FillPlaceholders(QString pattern, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& value : values) {
        qsizetype at = from;
        while ((at = pattern.indexOf(u'%', at)) >= 0 && at + 1 < pattern.size() &&
               pattern[at + 1] != u's' && pattern[at + 1] != u'd')
            ++at;
        if (at < 0 || at + 1 >= pattern.size())
            break;
        pattern.replace(at, 2, value);
        // The search resumes behind the inserted value, so a "%d" that the quoted expression
        // itself contains is not filled by the next value.
        from = at + value.size();
    }
    return pattern;
}

} // namespace

void TviewerParser::ProcessExpression(const QString& aExpression, QStringList& aVarArray,
                                      int aCallingNo) {
    expression = aExpression;
    exprLen = static_cast<int>(aExpression.size());
    // The list is changed in place. aCallingNo is a zero-based index into it, whereas "$1" in the
    // expression names its first entry.
    varArray = &aVarArray;
    callingVarno = aCallingNo;
    currPos = 0;
    ParseStatement();
}

QChar TviewerParser::CharAt(int index) const {
    // The null character marks the end of the expression, so callers can look at currPos without a
    // range check.
    return index < exprLen ? expression[index] : QChar();
}

void TviewerParser::Fail(const char* germanText, const QStringList& values) const {
    throw EViewerError(FillPlaceholders(Translate(QString::fromUtf8(germanText)), values));
}

TviewerParser::TToken TviewerParser::ReadToken() {
    while (currPos < exprLen && IsSkipped(expression[currPos]))
        ++currPos;
    TToken token{.text = {}, .start = currPos};
    if (CharAt(currPos) == u'"') {
        // A quoted token runs to the next quote, whatever operators or spaces it holds, and keeps
        // both quotes so that EvalTerm can tell it from a bare one. A quote cannot be escaped
        // within it.
        const qsizetype closing = expression.indexOf(u'"', currPos + 1);
        if (closing < 0)
            Fail(TranslateLater("Nicht abgeschlossener String in Ausdruck %s an Position %d"),
                 {expression, Position()});
        currPos = static_cast<int>(closing) + 1;
    } else {
        while (currPos < exprLen && !IsSkipped(expression[currPos]))
            ++currPos;
    }
    token.text = expression.mid(token.start, currPos - token.start);
    return token;
}

int TviewerParser::VariableIndex(const QString& token) const {
    const QString number = token.mid(1);
    bool ok = false;
    const int lineNo = number.toInt(&ok);
    if (!ok || lineNo < 1)
        Fail(TranslateLater("%s ist eine ungültige Bezeichnung für eine Variable in Ausdruck %s an "
                            "Position %d."),
             {number, expression, Position()});
    if (lineNo > varArray->size())
        Fail(
            TranslateLater(
                "Variable %s greift auf eine ungültige Position zu in Ausdruck %s an Position %d."),
            {number, expression, Position()});
    // "$3" becomes index 2; "$0" and numbers beyond the list have already raised.
    return lineNo - 1;
}

void TviewerParser::ParseStatement() {
    const TToken token = ReadToken();
    if (token.text.toLower() != u"if") {
        // The token was read only to look for "if"; ParseAssignment needs it again.
        currPos = token.start;
        ParseAssignment();
        return;
    }
    // Only the chosen branch is evaluated, so an invalid variable in the other one raises nothing.
    if (EvalCondition()) {
        const TToken then = ReadToken();
        if (then.text.toLower() != u"then")
            Fail(TranslateLater(
                     "\"then\" erwartet, aber %s gefunden an Position %d in Ausdruck %s."),
                 {then.text.toLower(), Position(), expression});
        ParseAssignment();
        return;
    }
    // The false branch: the statement after the next "else", so that "else if" chains work.
    const int elseAt = NextElse();
    // Without an "else" nothing is assigned and the target keeps its text.
    if (elseAt < 0)
        return;
    currPos = elseAt + 4;
    ParseStatement();
}

// Quotes are counted from currPos, which stands outside a string once the condition has been read.
// The first "else" found belongs to the current "if", because a "then" branch holds just an
// assignment and no nested "if".
int TviewerParser::NextElse() const {
    bool quoted = false;
    for (int index = currPos; index < exprLen; ++index) {
        if (expression[index] == u'"')
            quoted = !quoted;
        else if (!quoted && expression.mid(index, 4).toLower() == u"else")
            return index;
    }
    return -1;
}

void TviewerParser::ParseAssignment() {
    const TToken first = ReadToken();
    int target = callingVarno;
    // The "=" must follow the variable directly. "$2=$1" writes to the second entry, while "$2+1"
    // is a term whose value goes to the calling entry, so its first token is read again.
    if (first.text.startsWith(u'$') && CharAt(currPos) == u'=') {
        target = VariableIndex(first.text);
        ++currPos;
    } else {
        currPos = first.start;
    }
    const QString value = EvalTerm();
    const TToken rest = ReadToken();
    // An "else" may follow, since the "then" branch of a true condition ends there; the text
    // behind it is left unread.
    if (!rest.text.isEmpty() && rest.text.toLower() != u"else")
        Fail(TranslateLater("Weitere Anweisung nach erwartetem Ende des Ausdrucks an Position %d "
                            "in Ausdruck %s."),
             {Position(), expression});
    // VariableIndex has checked an explicit target; this guards the index the caller passed.
    if (target < 0 || target >= varArray->size())
        Fail(
            TranslateLater(
                "Variable %s greift auf eine ungültige Position zu in Ausdruck %s an Position %d."),
            {QString::number(target + 1), expression, Position()});
    (*varArray)[target] = value;
}

bool TviewerParser::EvalCondition() {
    const QString left = EvalTerm();
    if (exprLen - currPos < 2)
        Fail(TranslateLater("Unerwartetes Ende des Ausdrucks %s."), {expression});
    // Two-character operators are tried first. Taken as ">", a ">=" would leave its "=" to
    // ReadToken, which skips it, and the comparison would silently become strict. No space may
    // stand before the operator, as EvalTerm stops at the space.
    QString op = expression.mid(currPos, 2);
    if (op != u">=" && op != u"<=" && op != u"<>") {
        op = expression.mid(currPos, 1);
        if (op != u"=" && op != u"<" && op != u">")
            Fail(TranslateLater("Unzulässige Vergleichsoperation an Position %d in Ausdruck %s."),
                 {Position(), expression});
    }
    currPos += static_cast<int>(op.size());
    const QString right = EvalTerm();
    // Equality compares texts, ordering compares numbers: "5" and "5.0" are unequal under "=", yet
    // "<=" holds for them.
    if (op == u"=")
        return left == right;
    if (op == u"<>")
        return left != right;
    const std::optional<double> a = NumberOf(left);
    const std::optional<double> b = NumberOf(right);
    if (!a || !b)
        Fail(
            TranslateLater("Fehler beim Konvertieren in eine Zahl vor Position %d in Ausdruck %s."),
            {Position(), expression});
    if (op == u"<")
        return *a < *b;
    if (op == u">")
        return *a > *b;
    if (op == u"<=")
        return *a <= *b;
    return *a >= *b;
}

// Works strictly from left to right without precedence: 2+3*4 gives "5", then "20". A quoted
// operand or a joining "+" makes the rest of the term textual, where only "+" is allowed: 1+2+"a"
// gives "3a", but "a"+1+2 gives "a12".
QString TviewerParser::EvalTerm() {
    QString result;
    QChar pending; // null: the operand is taken as it is
    bool textual = false;
    for (;;) {
        const TToken token = ReadToken();
        if (token.text.isEmpty())
            Fail(TranslateLater("Unerwartetes Ende des Terms an Position %d des Ausdrucks %s."),
                 {Position(), expression});
        QString operand = token.text;
        if (operand.startsWith(u'$')) {
            // The variable's content is taken whole and not parsed, so operators or quotes in it
            // are plain text. It does not set textual, so two variables holding "1" and "2" add up
            // to "3".
            operand = varArray->at(VariableIndex(operand));
        } else if (operand.startsWith(u'"')) {
            operand = operand.mid(1, operand.size() - 2);
            textual = true;
        }

        const std::optional<double> a = NumberOf(result);
        const std::optional<double> b = NumberOf(operand);
        if (pending.isNull()) {
            result = operand;
        } else if (pending == u'+' && (textual || !a || !b)) {
            textual = true;
            // A "+" with an operand that is no number joins the texts instead of failing.
            result += operand;
        } else if (textual || !a || !b || (pending == u'/' && *b == 0)) {
            Fail(TranslateLater("Die Operation vor Position %d im Ausdruck %s ist nicht zulässig."),
                 {Position(), expression});
        } else if (pending == u'+') {
            result = NumberText(*a + *b);
        } else if (pending == u'-') {
            result = NumberText(*a - *b);
        } else if (pending == u'*') {
            result = NumberText(*a * *b);
        } else {
            result = NumberText(*a / *b);
        }

        const QChar next = CharAt(currPos);
        // currPos stays on the ending character, where EvalCondition expects its comparison
        // operator. A space ends the term as well, so an arithmetic operator must follow its left
        // operand directly; spaces after it are skipped.
        if (next.isNull() || next == u' ' || next == u'<' || next == u'=' || next == u'>')
            return result;
        if (!IsTermOperator(next))
            Fail(TranslateLater("Unerwartetes Zeichen an Position %d in Ausdruck %s."),
                 {Position(), expression});
        pending = next;
        ++currPos;
    }
}
