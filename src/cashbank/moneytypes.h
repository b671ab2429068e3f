#pragma once
#include "masterdata/namedictionary.h"

// The income types (receipts of other income) and expense types (payments) of the journal:
// two-digit codes, names, and the accounting class each belongs to.
namespace cashbank::kinds {
extern const masterdata::DictionaryKind shourutype;
extern const masterdata::DictionaryKind feiyongtype;
}  // namespace cashbank::kinds

using Tshourutypegl_w = masterdata::DictionaryForm<cashbank::kinds::shourutype>;
using Tfeiyongtypegl_w = masterdata::DictionaryForm<cashbank::kinds::feiyongtype>;

extern Tshourutypegl_w* shourutypegl_w;
extern Tfeiyongtypegl_w* feiyongtypegl_w;

namespace cashbank {
// The names of a type table in code order, trimmed.
QStringList typeNames(const masterdata::DictionaryKind& kind);
}  // namespace cashbank
