#pragma once
// The built-in statements of the NAV statement set: what the program knows of the Dynamics NAV
// database, which tables, columns, joins and filters an import reads. The readers take the
// result columns by position, so the number and order of each statement's columns belong to
// the contract with its reader. Used by TviewerNavisionSQLs only.

#include <span>

struct TNavisionStatementDefault {
    // The statement's name after "*++*" in the statement file.
    const char* section;
    // UTF-8, one line of SQL per line. The outer WHERE and ORDER BY clauses stand on lines of
    // their own, which AddWhereCondition relies on.
    const char* text;
};

// The 45 statements in the set's declared order, which is also the order of the statement
// file.
std::span<const TNavisionStatementDefault> NavisionStatementDefaults();
