/*
 * Holds the statements that turn each listed index back into its earlier definition, in a static
 * table built on the first call. Each group drops the current index before creating it again under
 * the same name.
 */
#include "support/earlierschema.h"

namespace testing {

const QVector<EarlierIndexes>& earlierIndexDefinitions()
{
    static const QVector<EarlierIndexes> all = {
        {"goods by category and code",
         {"drop index goodsku_type_code",
          "create index goodsku_type_code on goodsku(type_typeN, goods_bianma, goods_name, goods_type)"}},
        {"sales by customer",
         {"drop index fahuoku_ycl_sum_kh", "drop index fahuoku_ccp_sum_kh",
          "create index fahuoku_ycl_sum_kh on fahuoku_ycl(kh_bianma, fhdate, fhquantity, fhjine, kh_name)",
          "create index fahuoku_ccp_sum_kh on fahuoku_ccp(kh_bianma, fhdate, fhquantity, fhjine, kh_name)"}},
        {"voucher lines by account",
         {"drop index pingzhenku_account", "create index pingzhenku_account on pingzhenku(kemudm, pzdate)"}},
        {"contract payments by date",
         {"drop index hetongsfkuanmxku_sfdate", "create index hetongsfkuanmxku_sfdate on hetongsfkuanmxku(sfdate)"}},
    };
    // The reference stays valid for the life of the program, since the table is a function-local
    // static.
    return all;
}

}  // namespace testing
