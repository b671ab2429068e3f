/*
 * Declares the six DictionaryKind values and names each form type as DictionaryForm taken on one
 * of them. The forms share one implementation and differ only by their kind's fields, and each
 * type has a global instance pointer.
 */
#pragma once
#include "masterdata/namedictionary.h"

// The six name dictionaries: departments, roles, posts, titles, units of measure, warehouses.
namespace masterdata::kinds {
extern const DictionaryKind bumen;
extern const DictionaryKind juese;
extern const DictionaryKind zhiwu;
extern const DictionaryKind zhicheng;
extern const DictionaryKind jldanwei;
extern const DictionaryKind cangku;
}  // namespace masterdata::kinds

using Tbumennamegl_w = masterdata::DictionaryForm<masterdata::kinds::bumen>;
using Tjuesenamegl_w = masterdata::DictionaryForm<masterdata::kinds::juese>;
using Tzhiwunamegl_w = masterdata::DictionaryForm<masterdata::kinds::zhiwu>;
using Tzhichengnamegl_w = masterdata::DictionaryForm<masterdata::kinds::zhicheng>;
using Tjldanweigl_w = masterdata::DictionaryForm<masterdata::kinds::jldanwei>;
using Tcangkunamegl_w = masterdata::DictionaryForm<masterdata::kinds::cangku>;

// These pointers are paired with the REGISTER_FORM lines in dictionaries.cpp.
extern Tbumennamegl_w* bumennamegl_w;
extern Tjuesenamegl_w* juesenamegl_w;
extern Tzhiwunamegl_w* zhiwunamegl_w;
extern Tzhichengnamegl_w* zhichengnamegl_w;
extern Tjldanweigl_w* jldanweigl_w;
extern Tcangkunamegl_w* cangkunamegl_w;
