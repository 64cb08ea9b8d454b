/*
 * Buying, assigning and granting points each load the character's whole document, alter the copy
 * in memory and write it back, then post one event so that listeners can read the new state.
 * Turning points into attributes only reads: each kind's total, base plus assigned, is multiplied
 * by the class's conversion row and the results are merged per stat. No model is kept here between
 * calls, so a copy loaded before another change and saved after it overwrites that change.
 */
#include "progress/attributepoints/DiemThuocTinhDI.h"

#include <stdexcept>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/LevelBand.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "storage/datasystem/GameData.h"

using DataSystem::Attribute;
using DataSystem::AttributeUnit;

namespace {

std::string PathOf(const std::string& characterID) {
    return ProgressStore::FormatPath(DiemThuocTinhDI::kPath, characterID);
}

// The save comes before the event because a listener such as the red dot loads the document again
// and would otherwise read the old count. The public Save methods post nothing themselves.
void SaveAndPost(const std::string& characterID, const DiemThuocTinhDM& data) {
    DiemThuocTinhDI::Save(characterID, data);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnDiemThuocTinhChanged);
}

// Gives a reference into the caller's model, so a write through it is part of what is saved next.
// A value outside the four kinds matches no case and reaches the throw.
int& FreeFieldOf(DiemThuocTinhDM& data, LoaiDiemThuocTinh loaiDiem) {
    switch (loaiDiem) {
        case LoaiDiemThuocTinh::SucManh:
            return data.diemSucManh_TuDo;
        case LoaiDiemThuocTinh::TriTue:
            return data.diemTriTue_TuDo;
        case LoaiDiemThuocTinh::TheChat:
            return data.diemTheChat_TuDo;
        case LoaiDiemThuocTinh::SucBen:
            return data.diemSucBen_TuDo;
    }
    throw std::invalid_argument("Unknown kind of attribute point: " +
                                std::to_string(static_cast<int>(loaiDiem)));
}

}  // namespace

DiemThuocTinhDM DiemThuocTinhDI::Load(const std::string& characterID) {
    return ProgressStore::Load<DiemThuocTinhDM>(PathOf(characterID));
}

DiemThuocTinhDM DiemThuocTinhDI::Load() {
    return Load(CharacterDI::GetCharacterIDSelectedOrEmpty());
}

void DiemThuocTinhDI::Save(const DiemThuocTinhDM& diemThuocTinhDM) {
    Save(CharacterDI::GetCharacterIDSelectedOrEmpty(), diemThuocTinhDM);
}

void DiemThuocTinhDI::Save(const std::string& characterID, const DiemThuocTinhDM& diemThuocTinhDM) {
    ProgressStore::Save(PathOf(characterID), diemThuocTinhDM);
}

int DiemThuocTinhDI::GetGioiHanMua() {
    return 2 * CharacterLevelDI::GetLevel();
}

bool DiemThuocTinhDI::DaDatGioiHanMua() {
    // At level 10 the limit is 20: with 19 points bought this is false, with 20 or more it is
    // true.
    return Load().diemTuDo_DaMua >= GetGioiHanMua();
}

int DiemThuocTinhDI::GetDiemTuDoChuaCong() {
    return Load().diemTuDo_ChuaCong;
}

void DiemThuocTinhDI::BuyDiemTuDo() {
    std::string characterID = CharacterDI::GetCharacterIDSelectedOrEmpty();
    DiemThuocTinhDM data = Load(characterID);
    // Both counters rise together, but only the unassigned one is spent later; assigning a point
    // leaves the bought count alone, so it does not free room under the limit.
    data.diemTuDo_DaMua += 1;
    data.diemTuDo_ChuaCong += 1;
    SaveAndPost(characterID, data);
}

bool DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh loaiDiem) {
    std::string characterID = CharacterDI::GetCharacterIDSelectedOrEmpty();
    DiemThuocTinhDM data = Load(characterID);
    if (data.diemTuDo_ChuaCong <= 0) return false;
    // The field is looked up before either count moves, so an unknown kind throws with nothing
    // saved. With 3 points unassigned and 4 on the kind, the result is 2 and 5: the sum stays the
    // same.
    int& field = FreeFieldOf(data, loaiDiem);
    data.diemTuDo_ChuaCong -= 1;
    field += 1;
    SaveAndPost(characterID, data);
    return true;
}

void DiemThuocTinhDI::PlusDiemTuDo(const std::string& characterID, int amount) {
    // Zero passes this check and still saves and posts the event. Granted points leave the bought
    // count alone, so they use up none of the buy limit.
    if (amount < 0) {
        platform::Log::Info("<color=red>Không thể cộng điểm tự do âm: " + std::to_string(amount) +
                            "</color>");
        return;
    }
    DiemThuocTinhDM data = Load(characterID);
    data.diemTuDo_ChuaCong += amount;
    SaveAndPost(characterID, data);
}

int DiemThuocTinhDI::GetDiemThuocTinhOfLevel(int level) {
    static constexpr int kPoints[] = {2, 3, 5, 6};
    // The band is used directly as the index into the four entries, so LevelBand::Of has to stay
    // within 0 to 3. Band 3 is logged but still gives 6.
    int band = LevelBand::Of(level);
    if (band == 3) platform::Log::Info("Chưa code level này");
    return kPoints[band];
}

AttributeDict DiemThuocTinhDI::GetDictAttribute(const std::string& characterID) {
    std::string maHe = CharacterDI::GetHeNhanVat(characterID);
    AttributeDict dict;
    for (const Attribute& attribute : GetAllAttribute(Load(characterID), maHe)) {
        // The result keeps only id and value, so a value of another unit would lose its meaning
        // and later be added as a plain number.
        if (attribute.unit != AttributeUnit::Number)
            throw std::runtime_error("Attribute của điểm thuộc tính phải có đơn vị là Number!");
        dict[attribute.id] = attribute.value;
    }
    return dict;
}

DiemThuocTinhDI::BangQuyDoi DiemThuocTinhDI::GetBangQuyDoi(const std::string& maHe) {
    BangQuyDoi table;
    const auto& rows = ProgressGameData::Table(
        "SELECT ma_diem_thuoc_tinh, cac_chi_so FROM quy_doi_diem_thuoc_tinh WHERE ma_he = ?", {maHe});
    for (const auto& row : rows) {
        const std::string& kind = row[0].AsText();
        // Without this check emplace would keep the first row and silently drop the second. A
        // class with no rows gives an empty table, on which GetAllAttribute then fails at its
        // first kind.
        if (table.find(kind) != table.end())
            throw std::runtime_error("quy_doi_diem_thuoc_tinh: the kind '" + kind + "' of '" + maHe +
                                     "' has more than one row");
        table.emplace(kind,
                      ProgressJson::ParseNumberObject(row[1].AsText(), "quy_doi_diem_thuoc_tinh." + kind));
    }
    return table;
}

std::vector<Attribute> DiemThuocTinhDI::GetListAttributeOfDiem(const std::string& maDiem,
                                                               const BangQuyDoi& bangQuyDoi, float tongDiem) {
    auto entry = bangQuyDoi.find(maDiem);
    if (entry == bangQuyDoi.end())
        throw std::out_of_range("quy_doi_diem_thuoc_tinh has no row of the kind '" + maDiem + "'");
    std::vector<Attribute> list;
    // With 2.5 per point and 4 points the stat gets 10. A total of 0 still yields an entry with
    // value 0, which keeps the stat present in the result.
    for (const auto& [statID, perPoint] : entry->second)
        list.push_back(Attribute{statID, AttributeUnit::Number, perPoint * tongDiem});
    return list;
}

std::vector<Attribute> DiemThuocTinhDI::GetAllAttribute(const DiemThuocTinhDM& dataModel,
                                                        const std::string& maHe) {
    BangQuyDoi table = GetBangQuyDoi(maHe);
    std::vector<Attribute> all;
    // Every kind is looked up even when its total is 0, so one missing row fails the whole
    // calculation. Two kinds may feed the same stat: 20 from one and 5 from another become a
    // single 25 in the final sum.
    auto append = [&](LoaiDiemThuocTinh kind, int total) {
        auto list = GetListAttributeOfDiem(KeyOf(kind), table, static_cast<float>(total));
        all.insert(all.end(), list.begin(), list.end());
    };
    append(LoaiDiemThuocTinh::SucManh, dataModel.TongDiemSucManh());
    append(LoaiDiemThuocTinh::TriTue, dataModel.TongDiemTriTue());
    append(LoaiDiemThuocTinh::TheChat, dataModel.TongDiemTheChat());
    append(LoaiDiemThuocTinh::SucBen, dataModel.TongDiemSucBen());
    return Attribute::GetListSum(all);
}

// These strings must match the ma_diem_thuoc_tinh column exactly, since they are the lookup keys
// into the conversion table.
const char* DiemThuocTinhDI::KeyOf(LoaiDiemThuocTinh loaiDiem) {
    switch (loaiDiem) {
        case LoaiDiemThuocTinh::SucManh:
            return "suc_manh";
        case LoaiDiemThuocTinh::TriTue:
            return "tri_tue";
        case LoaiDiemThuocTinh::TheChat:
            return "the_chat";
        case LoaiDiemThuocTinh::SucBen:
            return "suc_ben";
    }
    throw std::invalid_argument("Unknown kind of attribute point: " +
                                std::to_string(static_cast<int>(loaiDiem)));
}
