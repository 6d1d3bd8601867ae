#pragma once
// Ids of the game catalogue. They are counted in declaration order from
// CG_APP_MSG_DEFINE_BEGIN (SYS_MSG_DEFINE_END + 1 = 100): the first message
// is 101, the last 650, and CG_APP_MSG_DEFINE_END (651) is the size of the
// reader and writer tables. Each constant is also checked against the id the
// catalogue gives it.
#include "zel/net/SysMsgDefine.h"

namespace cg_msg_id_order {
enum : int {
    BEGIN = SYS_MSG_DEFINE_END + 1,
#define MSG(P, Id, Const, Name, Kind) Const,
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    END
};
}  // namespace cg_msg_id_order

inline constexpr int CG_APP_MSG_DEFINE_BEGIN = cg_msg_id_order::BEGIN;
inline constexpr int CG_APP_MSG_DEFINE_END = cg_msg_id_order::END;
static_assert(CG_APP_MSG_DEFINE_BEGIN == 100, "game ids start after the system ids");
static_assert(CG_APP_MSG_DEFINE_END == 651, "the game catalogue has 550 messages");

#define MSG(P, Id, Const, Name, Kind)                  \
    inline constexpr int Const = cg_msg_id_order::Const; \
    static_assert(Const == Id, #Const " is not at its place in the declaration order");
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
