/*
 * Gives the purchase and sale condition classes short helpers for declaring date, integer, text
 * and boolean fields through AddFieldDef.
 */
#pragma once
// The base of the purchase and sale condition records: how their fields are declared.

#include "core/TCustomWhere.h"

class TTradeCondition : public TCustomWhere {
protected:
    TField* DateField(const char* name, const QString& label) {
        return AddFieldDef<TDateTimeField>(QString::fromLatin1(name), label, TFieldType::DateTime);
    }
    TField* IntegerField(const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer);
    }
    // The label is optional, so a text field may be declared with only a name and size. Integer
    // and boolean fields never get a label.
    TField* TextField(const char* name, int size, const QString& label = {}) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    }
    TField* BooleanField(const char* name) {
        return AddFieldDef<TBooleanField>(QString::fromLatin1(name), {}, TFieldType::Boolean);
    }
};
