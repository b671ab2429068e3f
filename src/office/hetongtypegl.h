#pragma once
#include "masterdata/namedictionary.h"

// Contract types: two-digit codes and names, one table for the whole database. A contract
// stores the type's name.
namespace office {
extern const QString tab_hetongtypeku;  // the table's name ("hetongtypeku")
extern const masterdata::DictionaryKind hetongtype;
// The type names ordered by code, each trimmed (the contract card's and list's pick lists).
QStringList contractTypeNames();
}  // namespace office

using Thetongtypegl_w = masterdata::DictionaryForm<office::hetongtype>;
extern Thetongtypegl_w* hetongtypegl_w;
