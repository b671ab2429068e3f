#pragma once
#include "report/reportform.h"

// The printed purchase summaries, the purchase analysis and the payment list. Each form is a
// standard list report; its caller sets the title and the period before every print.
#define JXC_PURCHASE_REPORT(Class)      \
    class Class : public report::ReportForm { \
    public:                               \
        Class();                          \
    };

JXC_PURCHASE_REPORT(Tbb_cgshtotal_gys_w)
JXC_PURCHASE_REPORT(Tbb_cgshtotal_cllb_w)
JXC_PURCHASE_REPORT(Tbb_cgshtotal_cl_w)
JXC_PURCHASE_REPORT(Tbb_cgshtotal_ck_w)
JXC_PURCHASE_REPORT(Tbb_cgshtotal_ywy_w)
JXC_PURCHASE_REPORT(Tbb_cgshtotal_clandgys_w)
JXC_PURCHASE_REPORT(Tbb_cgfenxibiao1_w)
JXC_PURCHASE_REPORT(Tbb_cgfenxibiao2_w)
JXC_PURCHASE_REPORT(Tbb_cgfktotal_gys_w)
JXC_PURCHASE_REPORT(Tbb_cgfktotal_zh_w)
JXC_PURCHASE_REPORT(Tbb_cgfkmxb_w)

#undef JXC_PURCHASE_REPORT

extern Tbb_cgshtotal_gys_w* bb_cgshtotal_gys_w;
extern Tbb_cgshtotal_cllb_w* bb_cgshtotal_cllb_w;
extern Tbb_cgshtotal_cl_w* bb_cgshtotal_cl_w;
extern Tbb_cgshtotal_ck_w* bb_cgshtotal_ck_w;
extern Tbb_cgshtotal_ywy_w* bb_cgshtotal_ywy_w;
extern Tbb_cgshtotal_clandgys_w* bb_cgshtotal_clandgys_w;
extern Tbb_cgfenxibiao1_w* bb_cgfenxibiao1_w;
extern Tbb_cgfenxibiao2_w* bb_cgfenxibiao2_w;
extern Tbb_cgfktotal_gys_w* bb_cgfktotal_gys_w;
extern Tbb_cgfktotal_zh_w* bb_cgfktotal_zh_w;
extern Tbb_cgfkmxb_w* bb_cgfkmxb_w;
