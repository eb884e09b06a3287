#pragma once
// One value of a result row or a bound parameter, with its column type, and the conversions the
// readers rely on: a NULL reads as 0, the empty text or the date 0; numbers convert to one
// another by rounding half to even; texts convert to numbers only where they are numbers.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

// The kinds of column the layer tells apart. The record files store them by name, the bound
// parameters take the server type from them.
enum class TSqlFieldType {
    ftInteger,
    ftLargeInt,
    ftFloat,
    ftDecimal,
    ftString,
    ftDateTime,
    ftBoolean,
    ftBlob
};

class TSqlValue {
public:
    TSqlValue() = default; // a NULL text
    static TSqlValue Null(TSqlFieldType type) { return TSqlValue(type, QVariant()); }
    static TSqlValue Integer(int value) { return {TSqlFieldType::ftInteger, value}; }
    static TSqlValue LargeInt(qint64 value) { return {TSqlFieldType::ftLargeInt, value}; }
    static TSqlValue Float(double value) { return {TSqlFieldType::ftFloat, value}; }
    // A decimal number kept as its exact text ("12.50").
    static TSqlValue Decimal(const QString& text) { return {TSqlFieldType::ftDecimal, text}; }
    static TSqlValue Text(const QString& text) { return {TSqlFieldType::ftString, text}; }
    // A date and time without time zone: the fields as the database holds them.
    static TSqlValue DateTime(TDateTime value);
    static TSqlValue DateTime(const QDate& date, const QTime& time);
    static TSqlValue Boolean(bool value) { return {TSqlFieldType::ftBoolean, value}; }
    static TSqlValue Blob(const QByteArray& bytes) { return {TSqlFieldType::ftBlob, bytes}; }
    // A value of the given type from a driver's variant; an invalid or null variant is NULL.
    static TSqlValue FromVariant(TSqlFieldType type, const QVariant& value);

    TSqlFieldType Type() const { return type_; }
    bool IsNull() const { return value_.isNull(); }

    // Raise EConvertError for a text that is no number or date.
    QString AsString() const;
    qint64 AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBlob() const;
    // The value for a driver: dates as QDateTime in UTC so that no time zone moves them.
    const QVariant& Variant() const { return value_; }

    friend bool operator==(const TSqlValue&, const TSqlValue&) VIEWER_DEFAULTED_COMPARISON;

private:
    TSqlValue(TSqlFieldType type, QVariant value) : type_(type), value_(std::move(value)) {}

    TSqlFieldType type_ = TSqlFieldType::ftString;
    QVariant value_;
};

// A column of a result.
struct TSqlColumn {
    QString name;
    TSqlFieldType type = TSqlFieldType::ftString;
    friend bool operator==(const TSqlColumn&, const TSqlColumn&) VIEWER_DEFAULTED_COMPARISON;
};

// A bound parameter: the statement names it ":name".
struct TSqlParam {
    QString name;
    TSqlValue value;
    friend bool operator==(const TSqlParam&, const TSqlParam&) VIEWER_DEFAULTED_COMPARISON;
};
using TSqlParams = std::vector<TSqlParam>;
