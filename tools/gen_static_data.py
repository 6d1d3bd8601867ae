#!/usr/bin/env python3
"""Writes a complete, plausible set of the game's static data files.

Usage: tools/gen_static_data.py <out_dir>

Writes <out_dir>/static_data/Static*.js, all 67 files, and <out_dir>/ui/pos.plist. Each file is UTF-8 JSON
whose top level is an array of rows and each row an array of cells read by
position (integers and texts only); StaticPos.js alone is an array of four
arrays of [x, y] pairs. One row per line. The data is our own, invented for
this project, and deterministic: a fixed seed gives the same bytes on every
run.

Columns written, per file (I integer, L 64-bit integer, S text; "-" marks a
column the client keeps but gives no fixed meaning):

StaticGoods            0 I id, 1 S name, 2 S description, 3 I use type (0 normal,
                       1 event, 2 target refresh, 3 red packet), 4 I sub type
                       (0 passengers, 1 cargo), 5 I result type (0 normal,
                       1 green, 2 award), 6 S picture key, 7 I value per km,
                       8 I weight per unit
StaticStation          0 I id (province * 100 + n; 9001.. foreign), 1 S name,
                       2 S city introduction, 3 S province name, 4 I class (1 small,
                       2 city, 3/4 big), 5/6 I map x/y (27168 x 5550 units,
                       y down), 7 I size value, 8 S flag text (foreign),
                       9 S -, 10 I special price (>0 foreign), 11 I -,
                       12 I province id
StaticStationLevel     0 I level, 1 I upgrade gold, 2 I goods slots,
                       3 I income bonus (percent)
StaticTrain            0 I type id, 1 S name, 2 S description, 3 I achievement
                       series, 4 I country (1 China, 2 Japan/Korea,
                       3 Europe/America), 5 comfort, 6 range, 7 speed,
                       8 weight, 9 power, 10 passenger seats (n*100+m),
                       11 cargo places (n*100+m), 12 S head picture,
                       13 S carriage picture, 14 I tier, 15 I token price,
                       16 I gem price, 17-28 I market flags per level band
                       (1000 shown, 999 hidden), 29-32 I body/engine/head/
                       blueprint part ids (0 none), 33/34 I -, 35 I can fill
                       parts, 36 I max carriages, 37 I fill part gem price,
                       38 I time-limited market
StaticTrainLevel       0 I level, 1 range rate, 2 speed rate, 3 weight rate,
                       4 power rate, 5 upgrade cost, 6 success percent,
                       7 token cost, 8 player level needed
StaticEvent            0 I id, 1 I class (1 ad, 2 station upgrade, 3 alliance,
                       4 friend, 5 target station ad), 2-4 S title, text, hint,
                       5 I duration (min), 6 I bonus percent
StaticPart             0 I part id (1000 + type*10 + class), 1 S name, 2 I class
                       (0 body, 1 engine, 2 head, 3 blueprint), 3 I train type,
                       4/5 I -, 6 I token value, 7 I -
StaticProvince         0 I id, 1 S name, 2-5 I start station ids
StaticAllianceTaxes    0 I id, 1 I member count, 2 I tax percent
StaticQuest            0 I id, 1 I type, 2 I sub type, 3 S title, 4 S text,
                       5 L target, 6 I target object, 7-15 I -, 16 I award
                       group, 17 S how to finish
StaticErrorDefine      0 I code, 1 S name, 2 I kind, 3-5 S the three lines of
                       the failure box, 6 S -
StaticGuideDlg         0 I line id, 1 I character, 2 S text, 3 I next line,
                       4 I button set, 5/6 I box x/y
StaticGuideUi          0 I placement id, 1 I kind (1 ring, 2 arrow), 2 I arrow
                       animation, 3/4 I x/y (960 x 640 layout)
StaticGuide            0 I step id, 1 I type, 2 I dialogue, 3/4 I placements,
                       5/6 I operations ending the step, 7 I trigger, 8 I next
StaticHalfPrice        0 I id, 1 I commodity (gem products 138..145), 2 I kind,
                       3 I -, 4 I times allowed
StaticAward            0 I group, 1 I bag type, 2 I item id, 3/4 I -, 5 I -,
                       6/7 I least/greatest count, 8 I extra data (train
                       group level of a train, 0 none)
StaticSysOpen          0 I id, 1 I player level, 2 S system name
StaticSound            0 I sound id, 1 S text, 2 S file base name, 3 I length ms
StaticFreeGift         0 I id, 1 I level, 2 I award group, 3 I -, 4/5 S texts,
                       6 I -
StaticCommodity        0 I commodity id, 1 S name, 2 S text, 3 I gem price,
                       4 I gem market flag, 5 I -, 6 I kind (11 part, 12 discount
                       shop goods), 7/8 I -. Ids: 1, 11-13 gold packs,
                       14-78 alliance fees, 101-104 token packs, 138-145 gem
                       products, 212 driver card, 219-222 crystal packs,
                       180/181 and 324-326 gift packs, 226/227/261-263
                       investment plans, 250/251 month/week
                       card, 333-337 discount tickets of types 1-5, 501..
                       discount shop goods, coid*10+type their discounted
                       prices, 1001.. parts of the gem market
StaticCommodityIds     0 I commodity id, 1 I item (part id for parts)
StaticSystemAnnounce   0 I template id, 1 S text with {0}, {1} places
StaticSevenDaysAward   0 I day, 1 I award group
StaticPublicNotice     0 I tab, 1 I style, 2 I lines, 3-5 I colour, 6 I hidden
                       (1/3), 7 I -, 8 S text
StaticToplistScoreAward 0 I kind, 1 I rank, 2-23 S texts
StaticPos              four lists of [x, y]: VIP awards, alliance task trains,
                       tokens, crystals
StaticCaptain          0 I driver class (1, 2, 3), 1 S class name, 2 I skill
                       slots the class starts with, 3 I flag, 4 I wage,
                       5-7 I -
StaticCaptainSkill     0 I skill id, 1 S name, 2-6 I re-roll price for slot
                       index 0..4
StaticCaptainSkillLevel 0 I skill*1000+level, 1 S name, 2 I multiplier (1/100),
                       3 I -, 4 I token price
StaticCaptainSlot      0 I slots past the class's own (0 the first), 1 I -, 2 I token price (read as its absolute value)
StaticInvest           0 I group*100+n, 1 I cost, 2 I level shown from, 3 I gain
StaticTrainGroupCompose 0 I group number, 1 I - (not read), 2 I crystal price,
                       3/4 I -
StaticFameStore        0 I product, 1/2 I -, 3 I fame price, 4 S name, 5 S text,
                       6 I part id (-1 none)
StaticBlackmarket      0 I week, 1 I item (train type; negative: part), 2 I
                       currency (0 tokens, 1 crystals), 3-5 I -
StaticMuseumClient     0 I hall, 1 S name, 2 S picture frame name
StaticMuseumTrain      0 I slot id ((hall*100+page)*1000+slot), 1 I train type,
                       2 I count, 3 I -, 4 I the stand that opens next (0 none)
StaticActiveRule       0 I rule id, 1 S title, 2 S page text
StaticProvinceNear     0 I id, 1 S name, 2/3 I boss x/y, 4-11 I neighbours,
                       12 I boss picture, 13 I has boss, 14 I guide step
StaticSevenDays        0 I group, 1 I day, 2 I award group
StaticVip              0 I VIP level, 1 I recharge total of the next level
StaticDailyCity        0 I type (1 or 2), 1 I city (station id), 2 S text
StaticDailyCityAward   0 I kind, 1 I threshold, 2 I award group
StaticDailyCityScore   0 I kind, 1 I progress, 2 I score
StaticTransport        0 I train type, 1 I key, 2/3 I start/end station
StaticTransportAward   0 I id, 1 I amount to carry, 2 I transport key, 3 I
                       award group
StaticMoneyScoreShop   0 I index, 1 S name, 2 I award group, 3 I price
StaticAllianceDonate   0 I kind (1 gold, 2 tokens, 3 crystals), 1 I number,
                       2 L amount (gold in units of 10,000), 3/4 I gains,
                       5 I -
StaticAllianceStationFightStore 0 I goods id, 1 I shop level needed, 2 I -,
                       3 I award group (a train), 4 I gold price (units of
                       10,000), 5 I honour price
StaticFightGroupShop   0 I id, 1 S name, 2 I team score needed, 3 I price,
                       4 I award group (a train), 5 I limit
StaticAllianceTaskTrain 0 I id, 1 I task line, 2 I train type, 3 I -
StaticDiscountCoid     0 I discount shop commodity, 1 I ticket type (1-5),
                       2 I the commodity of the discounted price
StaticDiscountGoods    0 I discount shop commodity, 1 I limit per player,
                       2 I bag type (1 train), 3 I train type
StaticCouponTrain      0 I train type, 1 I -
StaticTaskShop         0 I id, 1 S name, 2 I award group, 3 I price, 4 I gift
                       score, 5 I limit
StaticTaskGiftShop     0 I id, 1 S name, 2 I award group, 3 I price, 4 I limit
StaticAllianceStationFightAward 0 I contest index, 1 I station, 2 I award group,
                       3-5 I -
StaticTrainGroupComposeMaterial 0 I train type, 1 I crystals per material
StaticJinhuaLv         0 I carriage count, 1 I highest evolution level
StaticCelebrationShop  0 I id, 1 I base rate, 2 I price, 3 I award group,
                       4 I limit, 5 S picture (none), 6 S name
StaticWorldCelebrationShop 0 I id, 1 I points, 2 I ladder class, 3 I award
                       group, 4 I limit, 5 S picture (none), 6 S name
StaticVipGift          0 I id, 1 I VIP level, 2 I limit, 3 I currency, 4 I price,
                       5 I award group, 6 S picture (none), 7 S name
StaticRechargeShop     0 I tab*1000+n, 1 I recharge total, 2 I limit, 3 I award
                       group, 4 S picture (none), 5 S name
StaticAchieve          0 I id, 1 I series, 2 I room, 3 I cost group, 4-21 I six
                       (effect kind, value, value) triples
StaticAchieveCost      0 I group*100+star, 1 I group level, 2 I carriage level,
                       3 I materials, 4 I crystal price
StaticAchieveRoom      0 I room, 1 S name, 2 S picture frame name
StaticTrainGrouptypeName 0 I group type, 1 S name
StaticRechargeDailyShop 0 I tab*1000+n, 1 I recharge, 2 I limit, 3 I award
                       group, 4/5 I -, 6 S picture (none), 7 S name
"""
import json
import math
import os
import random
import sys

SEED = 20130412
MAP_W, MAP_H = 27168, 5550

# Provinces: id, name, capital (lon, lat), scatter radius (degrees),
# neighbours, cities (the first is the capital).
PROVINCES = [
    (1, "北京", (116.4, 39.9), 0.6, [2, 3], "北京 北京西 北京南 通州 昌平 怀柔"),
    (2, "天津", (117.2, 39.1), 0.5, [1, 3], "天津 天津西 塘沽 蓟州 静海"),
    (3, "河北", (114.5, 38.0), 2.0, [1, 2, 4, 5, 6, 15, 16], "石家庄 唐山 秦皇岛 邯郸 邢台 保定 张家口 承德 沧州 廊坊 衡水"),
    (4, "山西", (112.5, 37.8), 1.8, [3, 5, 16, 27], "太原 大同 阳泉 长治 晋城 朔州 晋中 运城 忻州 临汾 吕梁"),
    (5, "内蒙古", (111.7, 40.8), 7.0, [8, 7, 6, 3, 4, 27, 30, 28], "呼和浩特 包头 乌海 赤峰 通辽 鄂尔多斯 呼伦贝尔 巴彦淖尔 乌兰察布 锡林浩特 二连浩特 满洲里"),
    (6, "辽宁", (123.4, 41.8), 1.8, [7, 5, 3], "沈阳 大连 鞍山 抚顺 本溪 丹东 锦州 营口 阜新 辽阳 盘锦 铁岭 朝阳 葫芦岛"),
    (7, "吉林", (125.3, 43.9), 2.0, [6, 8, 5], "长春 吉林 四平 辽源 通化 白山 松原 白城 延吉"),
    (8, "黑龙江", (126.6, 45.8), 3.5, [7, 5], "哈尔滨 齐齐哈尔 鸡西 鹤岗 双鸭山 大庆 伊春 佳木斯 七台河 牡丹江 黑河 绥化 漠河"),
    (9, "上海", (121.5, 31.2), 0.4, [10, 11], "上海 上海虹桥 上海南 松江 嘉定"),
    (10, "江苏", (118.8, 32.1), 1.6, [9, 11, 12, 15], "南京 无锡 徐州 常州 苏州 南通 连云港 淮安 盐城 扬州 镇江 泰州 宿迁"),
    (11, "浙江", (120.2, 30.3), 1.4, [9, 10, 12, 14, 13], "杭州 宁波 温州 嘉兴 湖州 绍兴 金华 衢州 舟山 台州 丽水 义乌"),
    (12, "安徽", (117.3, 31.9), 1.6, [10, 11, 14, 17, 16, 15], "合肥 芜湖 蚌埠 淮南 马鞍山 淮北 铜陵 安庆 黄山 滁州 阜阳 宿州 六安 亳州 池州 宣城"),
    (13, "福建", (119.3, 26.1), 1.5, [11, 14, 19, 34], "福州 厦门 莆田 三明 泉州 漳州 南平 龙岩 宁德"),
    (14, "江西", (115.9, 28.7), 1.8, [11, 12, 17, 18, 19, 13], "南昌 景德镇 萍乡 九江 新余 鹰潭 赣州 吉安 宜春 抚州 上饶"),
    (15, "山东", (117.0, 36.7), 2.0, [3, 16, 12, 10], "济南 青岛 淄博 枣庄 东营 烟台 潍坊 济宁 泰安 威海 日照 临沂 德州 聊城 滨州 菏泽"),
    (16, "河南", (113.6, 34.8), 2.0, [3, 4, 27, 17, 12, 15], "郑州 开封 洛阳 平顶山 安阳 鹤壁 新乡 焦作 濮阳 许昌 漯河 三门峡 南阳 商丘 信阳 周口 驻马店"),
    (17, "湖北", (114.3, 30.6), 2.2, [16, 12, 14, 18, 22, 27], "武汉 黄石 十堰 宜昌 襄阳 鄂州 荆门 孝感 荆州 黄冈 咸宁 随州 恩施"),
    (18, "湖南", (113.0, 28.2), 2.0, [17, 14, 19, 20, 24, 22], "长沙 株洲 湘潭 衡阳 邵阳 岳阳 常德 张家界 益阳 郴州 永州 怀化 娄底 吉首"),
    (19, "广东", (113.3, 23.1), 2.0, [13, 14, 18, 20, 21, 32, 33], "广州 深圳 珠海 汕头 佛山 韶关 湛江 肇庆 江门 茂名 惠州 梅州 汕尾 河源 阳江 清远 东莞 中山 潮州 揭阳 云浮"),
    (20, "广西", (108.3, 22.8), 2.2, [19, 18, 24, 25], "南宁 柳州 桂林 梧州 北海 防城港 钦州 贵港 玉林 百色 贺州 河池 来宾 崇左"),
    (21, "海南", (110.3, 20.0), 0.9, [19], "海口 三亚 儋州 琼海 文昌 万宁"),
    (22, "重庆", (106.5, 29.6), 1.2, [17, 18, 24, 23, 27], "重庆 重庆北 万州 涪陵 永川 黔江"),
    (23, "四川", (104.1, 30.7), 3.0, [22, 24, 25, 26, 29, 28, 27], "成都 自贡 攀枝花 泸州 德阳 绵阳 广元 遂宁 内江 乐山 南充 眉山 宜宾 广安 达州 雅安 巴中 资阳 西昌 康定"),
    (24, "贵州", (106.7, 26.6), 1.6, [22, 18, 20, 25, 23], "贵阳 六盘水 遵义 安顺 毕节 铜仁 凯里 都匀 兴义"),
    (25, "云南", (102.7, 25.0), 2.8, [23, 24, 20, 26], "昆明 曲靖 玉溪 保山 昭通 丽江 普洱 临沧 楚雄 大理 蒙自 文山 景洪 香格里拉 瑞丽"),
    (26, "西藏", (91.1, 29.6), 5.0, [31, 29, 23, 25], "拉萨 日喀则 昌都 林芝 山南 那曲 阿里"),
    (27, "陕西", (108.9, 34.3), 2.2, [4, 16, 17, 22, 23, 28, 30, 5], "西安 铜川 宝鸡 咸阳 渭南 延安 汉中 榆林 安康 商洛"),
    (28, "甘肃", (103.8, 36.1), 4.0, [27, 30, 5, 31, 29, 23], "兰州 嘉峪关 金昌 白银 天水 武威 张掖 平凉 酒泉 庆阳 定西 陇南 敦煌 临夏"),
    (29, "青海", (101.8, 36.6), 4.0, [28, 31, 26, 23], "西宁 海东 格尔木 德令哈 玉树 共和"),
    (30, "宁夏", (106.3, 38.5), 1.0, [27, 28, 5], "银川 石嘴山 吴忠 固原 中卫"),
    (31, "新疆", (87.6, 43.8), 6.0, [28, 29, 26], "乌鲁木齐 克拉玛依 吐鲁番 哈密 昌吉 博乐 库尔勒 阿克苏 阿图什 喀什 和田 伊宁 塔城 阿勒泰 石河子"),
    (32, "香港", (114.2, 22.3), 0.15, [19], "香港 九龙 红磡"),
    (33, "澳门", (113.5, 22.2), 0.1, [19], "澳门 氹仔 路环"),
    (34, "台湾", (121.0, 23.7), 1.0, [13], "台北 新北 桃园 台中 台南 高雄 基隆 新竹 嘉义 花莲"),
]

# Foreign stations: name, flag text, (lon, lat), province the map shows it with.
FOREIGN = [
    ("首尔", "韩国", (126.9, 37.5), 6), ("平壤", "朝鲜", (125.7, 39.0), 6),
    ("东京", "日本", (134.5, 35.0), 9), ("乌兰巴托", "蒙古", (106.9, 47.9), 5),
    ("河内", "越南", (105.8, 21.0), 20), ("万象", "老挝", (102.6, 18.5), 25),
    ("阿拉木图", "哈萨克斯坦", (76.9, 43.2), 31), ("伊斯兰堡", "巴基斯坦", (73.5, 33.7), 31),
]
BIG4 = {"北京", "上海", "广州", "深圳", "天津", "重庆"}

# Train types: id, name, country, series, tier (1..6).
TRAINS = [
    (1, "前进型蒸汽机车", 1, 1, 1), (2, "建设型蒸汽机车", 1, 1, 1), (3, "解放型蒸汽机车", 1, 1, 1),
    (4, "人民型蒸汽机车", 1, 1, 1), (5, "东风型内燃机车", 1, 2, 1), (6, "东风4型内燃机车", 1, 2, 2),
    (7, "东风7型内燃机车", 1, 2, 2), (8, "东风11型内燃机车", 1, 2, 2), (9, "北京型内燃机车", 1, 2, 2),
    (10, "韶山1型电力机车", 1, 3, 2), (11, "韶山3型电力机车", 1, 3, 3), (12, "韶山4型电力机车", 1, 3, 3),
    (13, "韶山8型电力机车", 1, 3, 3), (14, "韶山9型电力机车", 1, 3, 3), (15, "和谐1型电力机车", 1, 3, 3),
    (16, "和谐3型电力机车", 1, 3, 4), (17, "中华之星", 1, 4, 4), (18, "先锋号", 1, 4, 4),
    (19, "蓝箭", 1, 4, 3), (20, "和谐号CRH1", 1, 4, 4), (21, "和谐号CRH2", 1, 4, 4),
    (22, "和谐号CRH3", 1, 4, 5), (23, "和谐号CRH5", 1, 4, 4), (24, "和谐号CRH380A", 1, 5, 5),
    (25, "和谐号CRH380B", 1, 5, 5), (26, "复兴号CR400AF", 1, 5, 6), (27, "复兴号CR400BF", 1, 5, 6),
    (28, "复兴号CR300AF", 1, 5, 5), (29, "高速磁浮列车", 1, 6, 6), (30, "长城号观光列车", 1, 12, 3),
    (31, "新干线0系", 2, 7, 3), (32, "新干线100系", 2, 7, 3), (33, "新干线200系", 2, 7, 4),
    (34, "新干线300系", 2, 7, 4), (35, "新干线500系", 2, 7, 5), (36, "新干线700系", 2, 7, 5),
    (37, "新干线N700系", 2, 7, 6), (38, "新干线E5系", 2, 7, 6), (39, "KTX", 2, 8, 5),
    (40, "KTX-山川", 2, 8, 5), (41, "D51蒸汽机车", 2, 9, 1), (42, "EF66电力机车", 2, 8, 2),
    (43, "火箭号蒸汽机车", 3, 9, 1), (44, "飞翔的苏格兰人", 3, 9, 2), (45, "野鸭号", 3, 9, 2),
    (46, "东方快车", 3, 12, 3), (47, "TGV", 3, 10, 4), (48, "TGV双层", 3, 10, 5),
    (49, "ICE1", 3, 10, 4), (50, "ICE3", 3, 10, 5), (51, "欧洲之星", 3, 10, 5),
    (52, "AGV", 3, 10, 6), (53, "塔尔戈", 3, 10, 4), (54, "阿西乐特快", 3, 11, 5),
    (55, "大男孩蒸汽机车", 3, 11, 2), (56, "西风号", 3, 11, 3), (57, "红箭ETR500", 3, 10, 5),
    (58, "萨普桑", 3, 10, 5), (59, "X2000摆式列车", 3, 10, 4), (60, "极光号", 3, 12, 6),
]
SERIES_NAMES = ["蒸汽机车", "内燃机车", "电力机车", "动车组", "高速动车组", "磁浮列车", "新干线",
                "韩国高铁", "古典蒸汽", "欧洲高铁", "美洲列车", "观光列车"]
PART_CLASS = ["车厢", "底盘", "车头", "图纸"]

# Goods types of the batches the forced tutorial makes up.
TUTORIAL_GOODS = (3, 17)
PASSENGERS = ["旅客", "学生", "商务旅客", "游客", "务工人员", "老年团", "外宾", "探亲家庭", "球迷",
              "新婚夫妇", "军人", "记者"]
CARGO = ["煤炭", "钢材", "粮食", "木材", "石油", "水泥", "化肥", "棉花", "茶叶", "海鲜", "电子产品",
         "汽车", "药品", "邮件包裹", "水果", "丝绸", "瓷器", "稀土"]

SOUNDS = ["small_city", "middle_city", "big_city", "aboard", "take_off", "btn_click", "mouse_over",
          "page_change", "page_pop", "page_fly", "page_close", "error", "gold_change", "token_change",
          "level_up", "arrive", "buy_station", "station_upgrade", "ad", "messagebox", "same_city",
          "depart_old", "depart_new", "running", "tab_select", "token_click", "gold_click", "victory"]
SOUND_TEXT = ["小城站台", "中城站台", "大城站台", "上车", "起步", "按钮", "悬停", "翻页", "弹出",
              "飞入", "关闭", "错误", "金币变化", "点券变化", "升级", "到站", "买站", "车站升级",
              "广告", "消息框", "同城", "发车(旧)", "发车", "行驶", "切换页签", "点券点击",
              "金币点击", "胜利"]
SOUND_MS = [8900, 7700, 7700, 200, 400, 100, 100, 400, 400, 200, 100, 300, 900, 200, 2000, 6900,
            1600, 4700, 300, 100, 1400, 0, 8300, 5200, 200, 400, 700, 1900]

SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程"
GIVEN = ["师傅", "大叔", "阿姨", "小哥", "老爷子", "师姐", "工长", "队长", "站长", "司机"]


class Gen:
    def __init__(self):
        self.rng = random.Random(SEED)
        self.files = {}
        self.award_rows = []
        self.next_group = 10000

    def r(self, a, b):
        return self.rng.randint(a, b)

    def award(self, items):
        """Adds an award group of (bag type, item, min, max) items; returns its id."""
        g = self.next_group
        self.next_group += 1
        for bag, item, lo, hi in items:
            self.award_rows.append([g, bag, item, 0, 0, 0, lo, hi, 0])
        return g

    def simple_award(self, scale=1):
        kind = self.r(0, 5)
        if kind == 0:
            return self.award([(7, 0, 1000 * scale, 1000 * scale)])
        if kind == 1:
            return self.award([(8, 0, 10 * scale, 10 * scale)])
        if kind == 2:
            return self.award([(9, 0, 100 * scale, 100 * scale), (7, 0, 500 * scale, 500 * scale)])
        if kind == 3:
            return self.award([(3, self.rng.choice(self.parts)[0], 1, 1)])
        if kind == 4:
            return self.award([(16, 0, 5 * scale, 5 * scale)])
        return self.award([(1, self.r(1, 20), 1, 1)])

    def sign_in_award(self, scale, day):
        """A sign-in day's award group: the sign-in shows a part on day 3 and
        a train on day 7, so those groups give one of each."""
        g = self.simple_award(scale)
        if day in (3, 7):
            item = (3, self.parts[0][0]) if day == 3 else (1, TRAINS[9][0])
            for row in self.award_rows:
                if row[0] == g:
                    row[1], row[2], row[6], row[7] = item[0], item[1], 1, 1
        return g

    @staticmethod
    def part_id(train, cls):
        return 1000 + train * 10 + cls

    def write(self, out_dir):
        d = os.path.join(out_dir, "static_data")
        os.makedirs(d, exist_ok=True)
        for name, rows in self.files.items():
            text = "[\n" + ",\n".join(json.dumps(r, ensure_ascii=False, separators=(",", ":"))
                                      for r in rows) + "\n]\n"
            with open(os.path.join(d, name), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)

    # ------------------------------------------------------------------
    def build(self):
        F = self.files
        # Goods.
        goods = []
        gid = 1
        for n in PASSENGERS:
            goods.append([gid, n, "前往各地的" + n, 0, 0, self.r(0, 1), "p_%d" % gid, self.r(8, 20), 1])
            gid += 1
        for n in CARGO:
            goods.append([gid, n, "一批待运的" + n, 0, 1, self.r(0, 1), "c_%d" % gid, self.r(10, 40),
                          self.r(2, 12)])
            gid += 1
        goods.append([gid, "新春红包", "运送红包可获得奖励", 3, 1, 2, "c_%d" % gid, 50, 1]); gid += 1
        goods.append([gid, "活动物资", "活动期间的特殊物资", 1, 1, 2, "c_%d" % gid, 60, 3]); gid += 1
        goods.append([gid, "加急快件", "运往指定车站的急件", 2, 1, 0, "c_%d" % gid, 45, 1]); gid += 1
        # The tutorial's two batches (goods types 3 and 17) earn gold, so its
        # planned trips show a gain.
        for row in goods:
            if row[0] in TUTORIAL_GOODS:
                row[5] = 0
        F["StaticGoods.js"] = goods

        # Stations.
        stations = []
        prov_stations = {}
        for pid, pname, (lon, lat), radius, _near, cities in PROVINCES:
            ids = []
            for i, city in enumerate(cities.split()):
                sid = pid * 100 + i + 1
                if i == 0:
                    clon, clat = lon, lat
                else:
                    a = self.rng.uniform(0, 2 * math.pi)
                    rr = radius * math.sqrt(self.rng.uniform(0.05, 1.0))
                    clon, clat = lon + rr * math.cos(a), lat + rr * math.sin(a) * 0.7
                x, y = self.map_xy(clon, clat)
                if city in BIG4:
                    cls, size = 4, self.r(400, 500)
                elif i == 0:
                    cls, size = 3, self.r(200, 350)
                elif i < 3:
                    cls, size = 2, self.r(80, 200)
                else:
                    cls = self.r(1, 2)
                    size = self.r(10, 80) if cls == 1 else self.r(60, 160)
                stations.append([sid, city, (city if city.startswith(pname) else pname + city) + "站", pname, cls, x, y, size, "", "", 0,
                                 self.r(0, 3), pid])
                ids.append(sid)
            prov_stations[pid] = ids
        for i, (name, flag, (lon, lat), pid) in enumerate(FOREIGN):
            x, y = self.map_xy(lon, lat)
            stations.append([9001 + i, name, "国际线%s站" % name, "海外", 3, x, y, self.r(150, 300), flag, "",
                             1, 0, pid])
        F["StaticStation.js"] = stations
        self.stations = stations
        self.prov_stations = prov_stations

        F["StaticStationLevel.js"] = [[lv, int(5000 * lv ** 1.8), 2 + lv // 3, 5 * lv] for lv in range(1, 21)]

        # Trains and parts.
        trains, parts = [], []
        for tid, name, country, series, tier in TRAINS:
            cargo = series in (1, 2, 9, 11)
            no_engine = series in (1, 9)  # steam engines come whole
            body, engine, head, blue = (self.part_id(tid, 0), 0 if no_engine else self.part_id(tid, 1),
                                        self.part_id(tid, 2), self.part_id(tid, 3))
            gem = 100 * tier if tier >= 5 and tid % 3 == 0 else 0
            bands = [1000 if b >= tier - 1 else 999 for b in range(12)]
            trains.append([
                tid, name, "%s，%s" % (name, ["", "国产经典车型", "来自日韩的车型", "来自欧美的车型"][country]),
                series, country, 10 * tier + self.r(0, 9), 300 + 200 * tier + self.r(0, 50) * 2,
                60 + 50 * tier + self.r(0, 20), 20 + 15 * tier + self.r(0, 5), 100 + 60 * tier + self.r(0, 20),
                (tier // 2) * 100 + 3 + tier, (100 + tier if cargo else 0), "train_%d" % tid, "carriage_%d" % tid,
                tier, 50 * tier * tier, gem] + bands + [
                body, engine, head, blue, 0, 0, 1 if tier <= 4 else 0, 4 + tier,
                10 * tier if tid % 2 else 0, 1 if tid in (29, 52, 60) else 0])
            for cls, pidv in enumerate((body, engine, head, blue)):
                if pidv:
                    parts.append([pidv, name + PART_CLASS[cls], cls, tid, tier, 0, 5 * tier + cls, 0])
        F["StaticTrain.js"] = trains
        F["StaticPart.js"] = parts
        self.parts = parts

        F["StaticTrainLevel.js"] = [
            [lv, 1000 + 20 * (lv - 1), 1000 + 10 * (lv - 1), 1000 + 10 * (lv - 1), 1000 + 20 * (lv - 1),
             int(200 * lv ** 1.6), max(30, 100 - lv), 2 * lv, lv] for lv in range(1, 101)]

        events = []
        ev_texts = [("广告招商", "车站迎来了广告商", "收入提高"), ("车站升级", "车站正在升级改造", "完成后可容纳更多货物"),
                    ("联盟活动", "联盟号召成员运输物资", "参与可获得贡献"), ("好友来访", "好友来到了你的车站", "一起运输吧"),
                    ("目标车站广告", "目标车站正在做广告", "运往该站收益提高")]
        for i in range(1, 21):
            cls = (i - 1) % 5 + 1
            t = ev_texts[cls - 1]
            events.append([i, cls, t[0], t[1], t[2], 30 * self.r(1, 8), 5 * self.r(1, 10)])
        F["StaticEvent.js"] = events

        # Provinces.
        F["StaticProvince.js"] = [[pid, pname] + (prov_stations[pid] + [0] * 4)[:4]
                                  for pid, pname, *_ in PROVINCES]
        F["StaticAllianceTaxes.js"] = [[i, 10 * i, 2 + i] for i in range(1, 11)]

        # Quests.
        quests = []
        def quest(qid, qtype, sub, title, desc, target, obj, award, how):
            extra = [self.r(1, 60), 0, 0, 0, 0, 0, 0, 0, 0]
            quests.append([qid, qtype, sub, title, desc, target, obj] + extra + [award, how])
        newbie = [(0, "打开车库", "打开车库看看你的火车", 1, 0, "点击车库按钮"),
                  (2, "升级火车", "将任意火车升到2级", 2, 0, "在火车详情中升级"),
                  (3, "开通新车站", "开通一个新的车站", 1, 0, "在地图上点击未开通的车站"),
                  (4, "赚取金币", "累计赚取10000金币", 10000, 0, "运输旅客和货物"),
                  (5, "拥有车站", "拥有5个车站", 5, 0, "开通更多车站"),
                  (6, "运输煤炭", "运输煤炭3次", 3, 13, "在车站装载煤炭"),
                  (7, "同城运输", "完成一次同城运输", 1, 0, "运往同省的车站"),
                  (1, "获得火车", "获得一列新火车", 1, 0, "在市场购买火车")]
        # Quests 4 and 29 are the main-line steps of buying a station and
        # buying a train, which the newbie hints follow.
        main_steps = {4: (5, "拥有车站", "拥有5个车站", 5, "在地图上购买车站"),
                      29: (1, "购买新车", "拥有3列火车", 3, "在市场购买火车")}
        for i in range(30):
            sub, t, d, tg, obj, how = newbie[i % len(newbie)]
            if 1 + i in main_steps:
                sub, t, d, tg, how = main_steps[1 + i]
                quest(1 + i, 4, sub, "主线任务：%s" % t, d, tg, 0, self.simple_award(1), how)
                continue
            quest(1 + i, 6, sub, "新手任务%d：%s" % (i + 1, t), d, tg * (1 + i // 8), obj, self.simple_award(1), how)
        for i in range(100):
            sub = self.r(1, 7)
            quest(101 + i, 4, sub, "主线任务%d" % (i + 1), "完成第%d个主线目标" % (i + 1),
                  self.r(1, 50) * (10 ** self.r(0, 6)), self.r(13, 30) if sub == 6 else 0,
                  self.simple_award(2), "按任务说明完成")
        for i in range(30):
            sub, target = self.r(4, 7), self.r(1, 20) * 1000
            if i == 0:  # the first daily quest carries coal (goods 13) twice
                quest(1001, 1, 6, "每日任务1：运输煤炭", "今日运输煤炭2次", 2, 13, self.simple_award(1), "在车站装载煤炭")
                continue
            quest(1001 + i, 1, sub, "每日任务%d" % (i + 1), "今日完成运输目标",
                  target, 0, self.simple_award(1), "每日0点刷新")
        for i in range(10):
            quest(2001 + i, 2, 4, "庆典任务%d" % (i + 1), "庆典期间赚取金币",
                  5000000000 * (i + 1), 0, self.simple_award(5), "庆典期间完成")
        for i in range(20):
            quest(3001 + i, 3, self.r(2, 6), "声望任务%d" % (i + 1), "提升公司声望", self.r(5, 50), 0,
                  self.simple_award(3), "完成可获得声望")
        for i in range(5):
            quest(4001 + i, 5, 0, "每日领奖%d" % (i + 1), "每日登录领取奖励", 1, 0, self.simple_award(1), "登录即可")
        for i in range(3):
            quest(5001 + i, 7, 0, "邀请好友%d" % (i + 1), "邀请好友一起运营铁路", i + 1, 0, self.simple_award(2), "分享邀请")
        boss_ids = [p[0] for p in PROVINCES if p[0] not in (32, 33)]
        for n, pid in enumerate(boss_ids):
            pname = PROVINCES[pid - 1][1]
            quest(6000 + pid, 4, 8, "挑战%s铁路大亨" % pname, "击败%s的铁路大亨" % pname,
                  self.r(1, 9) * 10 ** self.r(4, 8), 1 if n == len(boss_ids) - 1 else 0,
                  self.simple_award(4), "在%s运营以积累实力" % pname)
        F["StaticQuest.js"] = quests

        # Error texts.
        errors = [
            (1, "系统繁忙", "服务器繁忙，请稍后再试。"), (2, "参数错误", "请求参数有误。"),
            (3, "未登录", "您还没有登录。"), (4, "操作过快", "操作太频繁，请稍后再试。"),
            (5, "数据异常", "数据异常，请重新登录。"), (6, "版本过低", "客户端版本过低，请更新。"),
            (7, "账号冻结", "您的账号已被冻结。"), (8, "名字重复", "该名字已被使用。"),
            (9, "名字非法", "名字含有不允许的字符。"), (10, "功能未开放", "该功能尚未开放。"),
            (100, "金币不足", "您的金币不足，无法完成此操作。"), (101, "点券不足", "您的点券不足。"),
            (102, "宝石不足", "您的宝石不足，是否前往充值？"), (103, "红宝石不足", "您的红宝石不足。"),
            (104, "声望不足", "您的声望不足。"), (105, "积分不足", "您的积分不足。"),
            (106, "购物券不足", "您的购物券不足。"), (107, "兑换券不足", "您的兑换券不足。"),
            (108, "等级不足", "您的等级不足。"), (109, "司机位置不足", "司机仓库已满。"),
            (110, "VIP等级不足", "您的VIP等级不足。"), (111, "购买次数已满", "已达到购买上限。"),
            (1001, "火车不存在", "该火车不存在。"), (1002, "火车运行中", "火车正在运行中。"),
            (1003, "火车未停靠", "火车没有停靠在车站。"), (1004, "车库已满", "车库已满，请扩建车库。"),
            (1005, "距离过远", "目的地超出火车的行驶距离。"), (1006, "超重", "货物超过火车的载重。"),
            (1007, "没有座位", "火车已满员。"), (1008, "没有货物", "车站没有可装载的货物。"),
            (1009, "已有司机", "火车已有司机驾驶。"), (1010, "不能出售", "运行中的火车不能出售。"),
            (1011, "火车已在服役", "火车已在服役中。"), (1012, "电力不足", "火车电量不足。"),
            (1301, "升级失败", "火车升级失败。"), (1302, "已达最高级", "已经升到最高等级。"),
            (1303, "超载失败", "超载改造失败。"), (1304, "进化失败", "进化失败。"),
            (2001, "车站不存在", "该车站不存在。"), (2002, "车站未开通", "您还没有开通该车站。"),
            (2003, "车站已开通", "该车站已经开通。"), (2004, "省份未开放", "该省份尚未开放。"),
            (2005, "车站升级中", "车站正在升级。"), (2006, "车站已满级", "车站已达最高等级。"),
            (3001, "商品已售完", "该商品已售完。"), (3002, "市场已刷新", "市场已刷新，请重新选择。"),
            (3003, "零件不足", "零件不足，无法组装。"), (3004, "材料不足", "合成材料不足。"),
            (3801, "司机不存在", "该司机不存在。"), (3802, "司机罢工", "司机已罢工。"),
            (3803, "工资未付", "请先支付司机工资。"), (3814, "扩充失败", "技能槽扩充失败。"),
            (3815, "技能升级失败", "技能升级失败。"), (3816, "技能已满级", "技能已达最高等级。"),
            (4001, "联盟不存在", "该联盟不存在。"), (4002, "已有联盟", "您已经加入了联盟。"),
            (4003, "联盟已满", "联盟成员已满。"), (4004, "权限不足", "您没有该权限。"),
            (4005, "联盟结算中", "联盟正在结算，请稍后再试。"), (4006, "申请已满", "申请的联盟数量已达上限。"),
            (4007, "捐献已满", "今日捐献次数已满。"), (4008, "联盟名重复", "联盟名字已被使用。"),
            (4303, "合成失败", "机车合成失败。"), (4304, "合成已满级", "已达最高编组。"),
            (5001, "天梯未开始", "天梯赛尚未开始。"), (5002, "已报名", "您已经报名了。"),
            (5003, "对手不存在", "没有找到对手。"), (5004, "挑战次数不足", "今日挑战次数已用完。"),
            (6001, "队伍已满", "队伍人数已满。"), (6002, "不在队伍中", "您不在该队伍中。"),
            (6003, "邀请已过期", "邀请已过期。"), (7001, "活动未开始", "活动尚未开始。"),
            (7002, "活动已结束", "活动已经结束。"), (7003, "奖励已领取", "奖励已经领取过了。"),
            (7004, "条件未达成", "还没有达到领取条件。"), (8001, "密码错误", "安全密码错误。"),
            (8002, "密码已设置", "已经设置过安全密码。"), (8003, "密码格式错误", "密码必须是6位数字。"),
            (9001, "订单不存在", "订单不存在。"), (9002, "订单已处理", "订单已处理。"),
        ]
        F["StaticErrorDefine.js"] = [[code, title, code // 1000, title, text, "错误代码：%d" % code, ""]
                                     for code, title, text in errors]

        # Tutorial: the forced chain 1..16, then optional steps. Each forced
        # step: its operations, its line, and what the overlay shows on the
        # 960 x 640 layout: a ring over a fixed control (the rest of the screen
        # is masked), an arrow pointing at a thing whose place depends on the
        # game (a city the map focuses, a figure, a train cell), or nothing.
        # The map focuses the first city for steps 3 and 14, the second for 6.
        RING, ARROW = 1, 2
        UP, RIGHT, DOWN, LEFT = 1, 2, 3, 4
        depart = (RING, 0, 903, 57)          # the HUD's depart button
        city = (ARROW, DOWN, 480, 320)       # the city the map focuses, at the centre
        figure = (ARROW, DOWN, 244, 150)     # the first figure on the platform
        forced = [
            ((1, 0), "欢迎来到铁路大亨的世界！我是你的助手。", None),
            ((1, 0), "我们先从一座小城开始，把旅客送上火车吧。", None),
            ((2, 0), "点击地图上的这座城市，进入车站。", city),
            ((3, 0), "点击站台上的旅客，让他们上车。", figure),
            ((4, 0), "旅客都上车了，点击发车按钮。", depart),
            ((2, 0), "在地图上选择目的地车站。", city),
            ((6, 0), "确认路线，火车出发！", depart),
            ((9, 0), "火车正在路上，我们可以加速到站。", (RING, 0, 571, 577)),
            ((5, 0), "确认加速，火车马上就到。", None),
            ((7, 0), "打开火车列表，看看你的其他火车。", (RING, 0, 798, 38)),
            ((8, 0), "点击这列火车，回到它所在的车站。", (ARROW, LEFT, 405, 421)),
            ((3, 0), "这里的货物也等着运走，点击货物装上火车。", figure),
            ((4, 0), "装好货物后再次发车。", depart),
            ((2, 0), "选择前往第一座城市。", city),
            ((6, 0), "出发！", depart),
            ((1, 0), "新手教学完成了，祝你生意兴隆！", None),
        ]
        guide_dlg, guide, guide_ui = [], [], []
        for i, ((op1, _), line, _) in enumerate(forced):
            # A line that waits for a tap elsewhere stands at the top, out of its way.
            dx = self.r(-100, 100)
            button = 0 if op1 != 1 else (1 if i == 0 else 4 if i == len(forced) - 1 else 2)
            guide_dlg.append([i + 1, i % 3 + 1, line, 0, button, 480 + dx, 200 if op1 == 1 else 520])
        for i, ((op1, op2), _, shown) in enumerate(forced):
            step = i + 1
            ui = 0
            if shown is not None:
                ui = 20 + step
                guide_ui.append([ui] + list(shown))
            guide.append([step, 0, step, ui, 0, op1, op2, 0, step + 1 if step < len(forced) else 0])
        dlg_lines = [line for _, line, _ in forced]
        extra_dlg = len(dlg_lines)
        for n, (gtype, trig, text, op) in enumerate([
                (1, 5, "你已经5级了，可以开通司机功能。", 1), (1, 10, "10级可以加入联盟了。", 1),
                (1, 15, "试试组装一列新火车吧。", 1), (1, 20, "天梯赛已开放！", 1),
                (3, 1, "完成任务后记得领取奖励。", 10), (4, 101, "接到了主线任务，去看看吧。", 1),
                (2, 6, "装载煤炭完成任务目标。", 3), (5, 0, "有火车闲着，让它动起来吧。", 7)]):
            dlg_id = extra_dlg + n + 1
            guide_dlg.append([dlg_id, 1, text, 0, 1, 480, 220])
            guide.append([101 + n, gtype, dlg_id, 0, 0, op, 0, trig, 0])
        F["StaticGuideDlg.js"] = guide_dlg
        F["StaticGuideUi.js"] = guide_ui
        F["StaticGuide.js"] = guide

        F["StaticHalfPrice.js"] = [[i, item, kind, 0, times] for i, (item, kind, times) in
                                   enumerate([(138, 1, 1), (139, 1, 1), (140, 1, 2), (141, 1, 2), (143, 1, 3), (145, 1, 3)], 1)]

        F["StaticSysOpen.js"] = [[i, lv, name] for i, (lv, name) in enumerate([
            (2, "火车列表"), (3, "车库"), (5, "火车市场"), (6, "司机"), (8, "火车升级"), (10, "联盟"),
            (12, "组装火车"), (15, "博物馆"), (16, "投资"), (18, "超载改造"), (20, "天梯赛"),
            (22, "黑市"), (25, "组队运输"), (28, "进化"), (30, "成就"), (32, "每日城市"),
            (35, "世界庆典"), (40, "排行榜奖励")], 1)]
        F["StaticSound.js"] = [[i, SOUND_TEXT[i], SOUNDS[i], SOUND_MS[i]] for i in range(len(SOUNDS))]
        F["StaticFreeGift.js"] = [[i, 5 * i, self.simple_award(i), 0, "等级礼包%d" % i, "达到%d级可领取" % (5 * i), 0]
                                  for i in range(1, 11)]

        # Commodities: packs, alliance fees (14..78), parts for gems, cards.
        com, com_ids = [], []
        for i, n in enumerate((1, 11, 12, 13)):
            com.append([n, "金币礼包%d" % (i + 1), "购买可获得大量金币", 10 * (i + 1) ** 2, 0, 0, 1, 0, 0])
        for n, cid in enumerate(range(14, 24)):
            com.append([cid, "创建%d人联盟" % (10 * (n + 1)), "创建联盟费用", 100 + 50 * n, 0, 0, 20, 0, 0])
        for n, cid in enumerate(range(24, 34)):
            com.append([cid, "%d人联盟管理费" % (10 * (n + 1)), "每月管理费用", 20 + 10 * n, 0, 0, 21, 0, 0])
        cid = 34
        for row in range(9):
            for col in range(row + 1, 10):
                com.append([cid, "联盟扩建%d至%d人" % (10 * (row + 1), 10 * (col + 1)), "扩建联盟", 60 * (col - row), 0, 0, 22, 0, 0])
                cid += 1
        for i, n in enumerate(range(101, 105)):
            com.append([n, "点券礼包%d" % (i + 1), "购买可获得大量点券", 10 * (i + 1) ** 2, 0, 0, 2, 0, 0])
        for i, n in enumerate(range(138, 146)):
            com.append([n, "%d宝石" % (60 * (i + 1) ** 2), "充值获得宝石", 6 * (i + 1) ** 2, 0, 0, 10, 0, 0])
        for c, name, price in [(212, "司机卡", 50), (250, "月卡", 300), (251, "周卡", 90)]:
            com.append([c, name, name + "特权", price, 0, 0, 30, 0, 0])
        for i, n in enumerate(range(219, 223)):
            com.append([n, "红宝石礼包%d" % (i + 1), "购买可获得红宝石", 20 * (i + 1) ** 2, 0, 0, 3, 0, 0])
        for n, (c, name) in enumerate([(226, "点卷投资"), (227, "火车投资"), (261, "高级点卷"), (262, "红宝石"),
                                       (263, "高级火车")], 1):
            com.append([c, name, "投资获得长期收益", 500 * n, 0, 0, 40, 0, 0])
        for c, name, price in [(180, "超值礼包1", 98), (181, "超值礼包2", 198), (324, "限时礼包1", 68),
                               (325, "限时礼包2", 128), (326, "限时礼包3", 328)]:
            com.append([c, name, "每个礼包每次活动只能购买一次", price, 0, 0, 41, 0, 0])
        for n in range(1, 6):
            com.append([332 + n, "%d折券" % n, "购买折扣商品时使用", 5 * n, 0, 0, 28, 0, 0])
        self.discount_goods = []
        for n in range(10):
            c = 501 + n
            t = TRAINS[(n * 6 + 4) % len(TRAINS)]
            price = 100 * t[4]
            com.append([c, t[1], "折扣商店限量出售", price, 0, 0, 12, 0, 0])
            self.discount_goods.append((c, t[0]))
            for ticket in range(1, 6):
                com.append([c * 10 + ticket, "%s（%d折）" % (t[1], ticket), "使用%d折券的价格" % ticket,
                            price * ticket // 10, 0, 0, 13, 0, 0])
        for n, part in enumerate(self.parts[::7][:40]):
            c = 1001 + n
            com.append([c, part[1], "宝石市场零件", 20 + 5 * part[4], 1, 0, 11, 0, 0])
            com_ids.append([c, part[0]])
        F["StaticCommodity.js"] = com
        F["StaticCommodityIds.js"] = com_ids

        F["StaticSystemAnnounce.js"] = [[i, t] for i, t in enumerate([
            "恭喜玩家{0}获得了{1}！", "玩家{0}开通了{1}站，生意兴隆！", "{0}联盟在城市争夺战中占领了{1}！",
            "玩家{0}的火车升到了{1}级！", "玩家{0}在天梯赛中晋级到{1}级！", "{0}在世界庆典中获得第{1}名！",
            "系统将于{0}进行维护，预计{1}分钟。", "玩家{0}合成了{1}编组的{2}！", "恭喜{0}成为VIP{1}！",
            "{0}击败了{1}的铁路大亨！", "联盟{0}的{1}捐献了{2}点券。", "每日城市{0}已被{1}队伍完成。",
            "玩家{0}在黑市购得{1}。", "{0}的博物馆收藏了{1}。", "新春快乐！运送红包可获得{0}。"], 1)] + [
            [100, "恭喜{0}在幸运礼包中获得{1}！"], [200, "系统消息：{0}有新活动。"]]
        F["StaticSevenDaysAward.js"] = [[d, self.simple_award(d)] for d in range(1, 8)]
        notices = []
        for tab in range(4):
            for k in range(3):
                hidden = 1 if (tab == 2 and k == 2) else 0
                notices.append([tab, 0 if k == 0 else 1, 2 if k == 0 else self.r(1, 4), 255, 200 if k else 80,
                                60, hidden, 0,
                                ["官方玩家群欢迎你的加入。", "新手指南：先运输旅客积累金币。",
                                 "新版本预告：更多国际线路即将开通。", "公告：本周末双倍收益活动。"][tab]
                                + ("（第%d条）" % (k + 1))])
        F["StaticPublicNotice.js"] = notices
        tsa = []
        for kind in range(1, 4):
            for rank in range(1, 11):
                tsa.append([kind, rank] + ["第%d名奖励%d" % (rank, j + 1) if j < 6 else "" for j in range(22)])
        F["StaticToplistScoreAward.js"] = tsa

        F["StaticPos.js"] = [
            [[120 + 110 * i, 400] for i in range(8)],
            [[150 + 130 * i, 300 + 20 * (i % 2)] for i in range(6)],
            [[160 + 130 * i, 220] for i in range(6)],
            [[170 + 130 * i, 160] for i in range(6)],
        ]

        caps = [[1, "普通司机", 1, 0, 10, 1, 0, 0], [2, "高级司机", 2, 0, 25, 2, 0, 0],
                [3, "特级司机", 3, 1, 50, 3, 0, 0]]
        F["StaticCaptain.js"] = caps
        skills = ["自动发车", "距离加成", "电量加成", "运行时间", "联盟贡献", "庆典加成", "同城加成"]
        F["StaticCaptainSkill.js"] = [[i, n] + [20 * (slot + 1) + 5 * i for slot in range(5)]
                                      for i, n in enumerate(skills, 1)]
        F["StaticCaptainSkillLevel.js"] = [[s * 1000 + lv, "%s Lv%d" % (n, lv), 500 + 100 * lv, 0, 20 * lv * lv]
                                           for s, n in enumerate(skills, 1) for lv in range(1, 11)]
        F["StaticCaptainSlot.js"] = [[i, 0, -100 * (i + 1)] for i in range(0, 5)]
        F["StaticInvest.js"] = [[g * 100 + n, 1000 * g * n, 5 * g + n, 150 * g * n] for g in range(1, 6) for n in range(1, 7)]
        F["StaticTrainGroupCompose.js"] = [[g, 0, 50 * g * g, g, 0] for g in range(1, 7)]
        fame = []
        for i in range(1, 21):
            if i % 2:
                part = self.parts[(i * 5) % len(self.parts)]
                fame.append([i, 0, 0, 100 * i, part[1], "", part[0]])
            else:
                fame.append([i, 0, 0, 80 * i, "", "%d金币礼包" % (10000 * i), -1])
        F["StaticFameStore.js"] = fame
        bm = []
        for week in range(1, 8):
            for k in range(6):
                if k % 3 == 2:
                    item = -self.parts[(week * 11 + k) % len(self.parts)][0]
                else:
                    item = TRAINS[(week * 7 + k * 3) % len(TRAINS)][0]
                bm.append([week, item, k % 2, 0, 0, 0])
        F["StaticBlackmarket.js"] = bm
        halls = ["中国馆", "日韩馆", "欧美馆", "蒸汽时代", "高铁时代"]
        F["StaticMuseumClient.js"] = [[i, n, "museum_hall_%d.png" % i] for i, n in enumerate(halls, 1)]
        mt = []
        for hall in range(1, 6):
            stands = []
            for page in range(1, 4):
                for slot in range(1, 9):
                    t = TRAINS[(hall * 13 + page * 5 + slot) % len(TRAINS)][0]
                    stands.append([((hall * 100 + page) * 1000) + slot, t, self.r(1, 3), 0, 0])
            for a, b in zip(stands, stands[1:]):
                a[4] = b[0]
            mt += stands
        F["StaticMuseumTrain.js"] = mt
        rules = []
        for rid in range(1, 31):
            for page in range(1, self.r(1, 3) + 1):
                rules.append([rid, "规则说明%d" % rid, "第%d页：活动规则的详细说明。" % page])
        # The rule pages the client opens beyond those (the contests 31 and
        # 32, the train card 33 and upgrades 34, the shop 36, the fight team
        # 37, the drivers 38 and 39), one page each; no draw from the random
        # sequence, so the rest of the data stays as it was.
        for rid in range(31, 41):
            rules.append([rid, "规则说明%d" % rid, "第1页：活动规则的详细说明。"])
        F["StaticActiveRule.js"] = rules

        near = []
        for pid, pname, (lon, lat), _r, neigh, _c in PROVINCES:
            x, y = self.map_xy(lon, lat)
            has_boss = 0 if pid in (32, 33) else 1
            near.append([pid, pname, x, y - 120] + (neigh + [0] * 8)[:8] + [pid % 10 + 1, has_boss,
                                                                              101 if pid == 3 else 0])
        F["StaticProvinceNear.js"] = near
        F["StaticSevenDays.js"] = [[g, d, self.sign_in_award(g, d)] for g in (1, 2) for d in range(1, 8)]
        F["StaticVip.js"] = [[lv, int(100 * (lv + 1) ** 2.2)] for lv in range(0, 16)]
        cities = [p[1] for p in PROVINCES][:20]
        dc = []
        for n, pid in enumerate(range(1, 21)):
            city = self.prov_stations[pid][0]
            dc.append([1, city, "%s运输挑战" % cities[n]])
            dc.append([2, city, "%s客运挑战" % cities[n]])
        F["StaticDailyCity.js"] = dc
        # The stages stand within the team points that the score steps below give three members.
        F["StaticDailyCityAward.js"] = [[k, 20 * s * k, self.simple_award(s)] for k in range(1, 4) for s in range(1, 6)]
        F["StaticDailyCityScore.js"] = [[k, 500 * s * s, 10 * s] for k in range(1, 4) for s in range(1, 9)]
        tr, tra = [], []
        for key in (1, 2):
            p1, p2 = self.rng.sample(range(1, 32), 2)
            tr.append([TRAINS[key * 5 % len(TRAINS)][0], key, self.prov_stations[p1][0], self.prov_stations[p2][0]])
            for rank in range(1, 4):
                tra.append([key * 10 + rank, 100 * rank * rank, key, self.simple_award(rank)])
        F["StaticTransport.js"] = tr
        F["StaticTransportAward.js"] = tra
        ms = []
        for i in range(1, 21):
            if i % 3 == 0:
                g = self.award([(1, TRAINS[i % len(TRAINS)][0], 1, 1)])
            elif i % 3 == 1:
                g = self.award([(3, self.parts[i * 3 % len(self.parts)][0], 1, 1)])
            else:
                g = self.award([(25, i % 4 + 1, 1, 1)])
            ms.append([i, "购物券商品%d" % i, g, 50 * i])
        F["StaticMoneyScoreShop.js"] = ms
        F["StaticAllianceDonate.js"] = [[kind, n, [50, 100, 10][kind - 1] * n, 10 * n, 5 * n, 0]
                                        for kind in (1, 2, 3) for n in range(1, 11)]
        F["StaticAllianceStationFightStore.js"] = [
            [i, (i - 1) // 3 + 1, 0, self.award([(1, TRAINS[(i * 4) % len(TRAINS)][0], 1, 1)]), 20 * i, 100 * i]
            for i in range(1, 16)]
        F["StaticFightGroupShop.js"] = [
            [i, "组队商品%d" % i, 500 * ((i - 1) // 3), 200 * i, self.award([(1, TRAINS[(i * 3 + 1) % len(TRAINS)][0], 1, 1)]),
             self.r(1, 5)] for i in range(1, 16)]
        F["StaticAllianceTaskTrain.js"] = [[i, (i - 1) % 5 + 1, TRAINS[i % len(TRAINS)][0], 0] for i in range(1, 31)]
        F["StaticDiscountCoid.js"] = [[c, t, c * 10 + t] for c, _ in self.discount_goods for t in range(1, 6)]
        F["StaticDiscountGoods.js"] = [[c, self.r(1, 3), 1, train] for c, train in self.discount_goods]
        F["StaticCouponTrain.js"] = [[t, 0] for t in (5, 6, 10, 11, 20, 21, 31, 47, 10)]
        F["StaticTaskShop.js"] = [[i, "任务商品%d" % i, self.simple_award(1), 100 * i, 10 * i, self.r(1, 9)] for i in range(1, 16)]
        F["StaticTaskGiftShop.js"] = [[i, "兑换商品%d" % i, self.simple_award(2), 50 * i, self.r(1, 5)] for i in range(1, 13)]
        F["StaticAllianceStationFightAward.js"] = [[n, self.prov_stations[pid][0], self.simple_award(5), 0, 0, 0]
                                                   for n, pid in enumerate((1, 9, 19, 22, 10, 15, 16, 17, 23, 27, 6, 18), 1)]
        F["StaticTrainGroupComposeMaterial.js"] = [[t[0], 5 * t[4]] for t in TRAINS]
        F["StaticJinhuaLv.js"] = [[c, min(10, c + 1)] for c in range(1, 13)]
        F["StaticCelebrationShop.js"] = [[i, i if i % 2 else 0, 0 if i % 2 else 50 * i, self.simple_award(3), self.r(1, 5),
                                          "", "庆典商品%d" % i] for i in range(1, 13)]
        F["StaticWorldCelebrationShop.js"] = [[i, 100 * i, (i - 1) // 3 + 1, self.simple_award(3), self.r(1, 5),
                                               "", "世界庆典商品%d" % i] for i in range(1, 13)]
        F["StaticVipGift.js"] = [[i, i - 1, self.r(1, 3), (i - 1) % 3, 10 * i, self.simple_award(i), "",
                                  "VIP%d礼包" % (i - 1)] for i in range(1, 17)]
        F["StaticRechargeShop.js"] = [[tab * 1000 + n, 100 * tab * n, self.r(1, 3), self.simple_award(n), "",
                                       "充值礼包%d-%d" % (tab, n)] for tab in range(1, 4) for n in range(1, 6)]
        F["StaticRechargeDailyShop.js"] = [[tab * 1000 + n, 6 * n, 1, self.simple_award(n), 0, 0, "",
                                            "每日充值%d-%d" % (tab, n)] for tab in (1, 2) for n in range(1, 6)]
        ach = []
        for s in range(1, 13):
            stars = []
            for star in range(1, 7):
                kind = 4 + (s - 1) % 8 if star <= 3 else 12 + (s + star) % 7
                stars += [kind, s if kind <= 11 else (s % 3) + 1, 2 * star]
            ach.append([s, s, (s - 1) // 2 + 1, (s - 1) % 4 + 1] + stars)
        F["StaticAchieve.js"] = ach
        F["StaticAchieveCost.js"] = [[g * 100 + star, star, star + 1, 2 * star, 100 * star * g] for g in range(1, 5) for star in range(1, 7)]
        F["StaticAchieveRoom.js"] = [[i, "成就馆%d" % i, "achieve_room_%d.png" % i] for i in range(1, 7)]
        F["StaticTrainGrouptypeName.js"] = [[i, n] for i, n in enumerate(SERIES_NAMES, 1)]

        # The lottery's 18 prize slots: award groups 1500..1517, a train
        # every third slot, currencies between.
        lottery = [(1, 0, 1, 1), (7, 0, 20000, 20000), (8, 0, 50, 50), (16, 0, 5, 5), (11, 0, 2, 2), (7, 0, 5000, 8000)]
        for slot in range(18):
            bag, item, lo, hi = lottery[slot % len(lottery)]
            if bag == 1:
                item = TRAINS[(slot * 5) % len(TRAINS)][0]
            self.award_rows.append([1500 + slot, bag, item, 0, 0, 0, lo, hi, 0])

        # Awards last: every group made above.
        F["StaticAward.js"] = self.award_rows

    @staticmethod
    def map_xy(lon, lat):
        x = int((lon - 73.0) / 62.0 * MAP_W)
        y = int((54.0 - lat) / 36.0 * MAP_H)
        return max(100, min(MAP_W - 100, x)), max(100, min(MAP_H - 100, y))


# The 67 files in the client's load order.
FILE_ORDER = [
    "StaticGoods.js", "StaticStation.js", "StaticStationLevel.js", "StaticTrain.js", "StaticTrainLevel.js",
    "StaticEvent.js", "StaticPart.js", "StaticProvince.js", "StaticAllianceTaxes.js", "StaticQuest.js",
    "StaticErrorDefine.js", "StaticGuideDlg.js", "StaticGuideUi.js", "StaticGuide.js", "StaticHalfPrice.js",
    "StaticAward.js", "StaticSysOpen.js", "StaticSound.js", "StaticFreeGift.js", "StaticCommodity.js",
    "StaticCommodityIds.js", "StaticSystemAnnounce.js", "StaticSevenDaysAward.js", "StaticPublicNotice.js",
    "StaticToplistScoreAward.js", "StaticPos.js", "StaticCaptain.js", "StaticCaptainSkill.js",
    "StaticCaptainSkillLevel.js", "StaticCaptainSlot.js", "StaticInvest.js", "StaticTrainGroupCompose.js",
    "StaticFameStore.js", "StaticBlackmarket.js", "StaticMuseumClient.js", "StaticMuseumTrain.js",
    "StaticActiveRule.js", "StaticProvinceNear.js", "StaticSevenDays.js", "StaticVip.js", "StaticDailyCity.js",
    "StaticDailyCityAward.js", "StaticDailyCityScore.js", "StaticTransport.js", "StaticTransportAward.js",
    "StaticMoneyScoreShop.js", "StaticAllianceDonate.js", "StaticAllianceStationFightStore.js",
    "StaticFightGroupShop.js", "StaticAllianceTaskTrain.js", "StaticDiscountCoid.js", "StaticDiscountGoods.js",
    "StaticCouponTrain.js", "StaticTaskShop.js", "StaticTaskGiftShop.js", "StaticAllianceStationFightAward.js",
    "StaticTrainGroupComposeMaterial.js", "StaticJinhuaLv.js", "StaticCelebrationShop.js",
    "StaticWorldCelebrationShop.js", "StaticVipGift.js", "StaticRechargeShop.js", "StaticAchieve.js",
    "StaticAchieveCost.js", "StaticAchieveRoom.js", "StaticTrainGrouptypeName.js", "StaticRechargeDailyShop.js",
]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: %s <out_dir>\n" % argv[0])
        return 2
    g = Gen()
    g.build()
    missing = set(FILE_ORDER) - set(g.files)
    extra = set(g.files) - set(FILE_ORDER)
    if missing or extra:
        sys.stderr.write("internal error: missing %s extra %s\n" % (sorted(missing), sorted(extra)))
        return 1
    g.write(argv[1])
    write_positions(argv[1], g.files["StaticTrain.js"], g.files["StaticGoods.js"])
    return 0


def write_positions(out_dir, trains, goods):
    """ui/pos.plist for the generated types: a locomotive 400 x 100 with a
    driver and its passenger and cargo places in one row, a carriage with
    one of each, and the goods figures standing on their feet."""
    import plistlib

    def pt(x, y):
        return "{%d,%d}" % (x, y)

    def places(n, x0):
        return [pt(x0 + 40 * i, -150) for i in range(n)]

    train, carriage, figures = {}, {}, {}
    for row in trains:
        tid, persons, cargo = row[0], row[10] % 100 + row[10] // 100, row[11]
        for state in ("stop", "run"):
            train["t_%d_%s" % (tid, state)] = {
                "body": pt(-200, -200), "driver": pt(-180, -120),
                "passenger": places(min(persons, 4), -150), "cargo": places(min(cargo, 3), 40),
            }
        carriage["x_%d" % tid] = {"body": pt(0, 0), "passenger": places(1, -20), "cargo": places(1, 30)}
    for row in goods:
        gid, sub = row[0], row[4]
        if sub == 0:
            for act in ("stand", "wait", "walk", "jump"):
                figures["p_%d_%s" % (gid, act)] = pt(-20, -60)
        else:
            figures["c_%d_stay" % gid] = pt(-20, -40)
    d = os.path.join(out_dir, "ui")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "pos.plist"), "wb") as f:
        plistlib.dump({"train": train, "carriage": carriage, "goods": figures}, f, fmt=plistlib.FMT_XML)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
