#include "app/JniTavi.h"

#include "base/Log.h"

void JniTavi_onVxEnterServer(int playerId, int level, int gems) {
    engine::log("xxxx JniTavi_onVxEnterServer:%d, %d, %d", playerId, level, gems);
}
