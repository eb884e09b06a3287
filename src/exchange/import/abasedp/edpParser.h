#pragma once
// The field-expression parser of the EDP query definitions. An expression line computes a
// record value from the other values of the same record, for example minutes into seconds or
// a code chosen by a condition:
//     $10*3600
//     if $3="(0,0,0)" then "FV" else "BA"
//     if $7="min" then $6=$6*60 else if $7="h" then $6=$6*3600
//
// Grammar (keywords in any letter case):
//     statement  := "if" condition "then" assignment [ "else" statement ] | assignment
//     assignment := [ "$"N "=" ] term          (without a target: the expression's own line)
//     condition  := term ( "=" | "<>" | "<" | ">" | "<=" | ">=" ) term
//     term       := operand { ( "+" | "-" | "*" | "/" ) operand }   (no blanks inside)
//     operand    := "$"N | a text in double quotes | a bare word or number
// Terms are evaluated strictly left to right, without precedence. "+" adds when both sides are
// numbers and the term holds no quoted text, else it concatenates. "=" and "<>" compare texts
// case-sensitively, the others compare numbers. Numbers use "." as decimal separator and are
// written back with up to 15 significant digits in the shortest form ("5400", not "5400.0").
//
// The token reader passes over blanks and the characters * + - / < = > before a token, so a
// minus sign is never part of a literal: "-5" reads as 5. Stored definitions rely on this
// reading; a negative value can only come from a variable. A false condition continues after
// the next "else" outside quoted text ("if $1="a" then "or else" else "b"" gives b).

#include <QString>
#include <QStringList>

class TviewerParser {
public:
    // Evaluates aExpression over aVarArray, the values of one record, and stores the result of
    // every executed assignment there; aCallingNo is the zero-based index of the expression's
    // own line. Raises EViewerError with a German message naming the one-based position on
    // any syntax, variable or arithmetic fault; assignments made before the fault stay.
    void ProcessExpression(const QString& aExpression, QStringList& aVarArray, int aCallingNo);

private:
    struct TToken {
        QString text;
        int start = 0; // zero-based index of the token's first character
    };

    void ParseStatement();
    void ParseAssignment();
    bool EvalCondition();
    QString EvalTerm();
    TToken ReadToken();
    // Where the next "else" outside quoted text begins; -1 when there is none.
    int NextElse() const;
    // The index a "$N" token refers to; raises for an invalid number or position.
    int VariableIndex(const QString& token) const;
    QChar CharAt(int index) const;
    [[noreturn]] void Fail(const char* germanText, const QStringList& values) const;
    QString Position() const { return QString::number(currPos + 1); }

    int currPos = 0; // zero-based reading position
    QString expression;
    QStringList* varArray = nullptr;
    int callingVarno = 0;
    int exprLen = 0;
};
