#pragma once
// The shop's day record, document "Shop": the day it belongs to ("dd-MM-yyyy"), and per item bought
// with online time the seconds online at its last purchase, and per item priced in rewarded videos the
// videos watched towards it and the moment of its last completed purchase.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct ItemBuyWithOnlineInfo {
    std::string itemID;
    int lastTimeBuy = 0;

    ItemBuyWithOnlineInfo() = default;
    ItemBuyWithOnlineInfo(std::string itemID_, int lastTimeBuy_)
        : itemID(std::move(itemID_)), lastTimeBuy(lastTimeBuy_) {}

    PROGRESS_JSON_FIELDS(ItemBuyWithOnlineInfo, itemID, lastTimeBuy)
};

struct ItemBuyWithAdsInfo {
    std::string itemID;
    std::string thoiGianMuaGanNhat = "06-11-1997 09:45:15";
    int soLanDaXem = 0;

    PROGRESS_JSON_FIELDS(ItemBuyWithAdsInfo, itemID, thoiGianMuaGanNhat, soLanDaXem)
};

struct ShopDM {
    std::string dayOfRecord = "06-11-1997";
    std::vector<ItemBuyWithOnlineInfo> listBuyWithOnlineInDay;
    std::vector<ItemBuyWithAdsInfo> listBuyWithAdsInDay;

    PROGRESS_JSON_FIELDS(ShopDM, dayOfRecord, listBuyWithOnlineInDay, listBuyWithAdsInDay)
};
