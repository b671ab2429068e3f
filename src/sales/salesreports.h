#pragma once
#include "report/reportform.h"

// The printed receipt list and summaries, the commission lists. Each form is a standard list
// report; its caller sets the title and the period before every print.
#define JXC_SALES_REPORT(Class)               \
    class Class : public report::ReportForm { \
    public:                                   \
        Class();                              \
    };

JXC_SALES_REPORT(Tbb_xsskmxb_w)
JXC_SALES_REPORT(Tbb_xssktotal_kh_w)
JXC_SALES_REPORT(Tbb_xssktotal_zh_w)
JXC_SALES_REPORT(Tbb_ywtcmxb_w)
JXC_SALES_REPORT(Tbb_ywtchzb_w)

#undef JXC_SALES_REPORT

extern Tbb_xsskmxb_w* bb_xsskmxb_w;
extern Tbb_xssktotal_kh_w* bb_xssktotal_kh_w;
extern Tbb_xssktotal_zh_w* bb_xssktotal_zh_w;
extern Tbb_ywtcmxb_w* bb_ywtcmxb_w;
extern Tbb_ywtchzb_w* bb_ywtchzb_w;
