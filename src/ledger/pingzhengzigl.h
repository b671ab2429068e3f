#pragma once
#include "masterdata/namedictionary.h"

// "凭证字": the voucher words, two-digit code and word; the word 记账 is never deleted.
namespace ledger {
extern const masterdata::DictionaryKind voucherWords;
}

using Tpingzhengzigl_w = masterdata::DictionaryForm<ledger::voucherWords>;
extern Tpingzhengzigl_w* pingzhengzigl_w;
