#pragma once
// What the NAV import does with the rows of one statement: a handler sees the result's columns
// first, then every row in turn, then the end, where it puts its list in key order. The import
// opens the statement and walks the rows; a handler never opens a query itself.

class TNavRow;

class TNavRowHandler {
public:
    virtual ~TNavRowHandler() = default;
    virtual void Begin(const TNavRow& /*columns*/) {}
    virtual void Row(const TNavRow& row) = 0;
    virtual void End() {}
};
