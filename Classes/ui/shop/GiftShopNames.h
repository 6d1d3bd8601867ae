#pragma once
// The goods of the four gift shops by shop kind (TLDFLAG_*_SHOP) or log
// kind (GIFTLOG_TYPE_*): their names and the log rows' flags.
#include <string>

namespace giftshops {

// The shop kind of a log kind; -1 for an unknown one.
int ShopOfLog(int logKind);
// The goods' name in its shop's table; empty (logged once) for a goods the
// table does not hold.
std::string GoodsName(int shopKind, int goodsId);
// The flags of the given and received log rows of a log kind.
int GiveFlag(int logKind);
int ReceiveFlag(int logKind);

}  // namespace giftshops
