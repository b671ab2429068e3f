#pragma once
#include "sales/issuelist.h"

// The invoice list "销售开单".
class Txskdgl_w : public sales::IssueListScreen {
    Q_OBJECT
public:
    Txskdgl_w();
};

extern Txskdgl_w* xskdgl_w;

// The return list "销售退货".
class Txsthgl_w : public sales::IssueListScreen {
    Q_OBJECT
public:
    Txsthgl_w();
};

extern Txsthgl_w* xsthgl_w;
