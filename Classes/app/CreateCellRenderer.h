#pragma once
// CreateCellRenderer: one province card of the home-province choice: a
// station picture (four variants that turn with the card and the page) and
// the province's name written across it. A tap chooses the province.
#include "zel/control/ICellRenderer.h"

struct StaticProvinceBean;

class CreateCellRenderer : public ICellRenderer {
public:
    static CreateCellRenderer* create();

    // Builds the card of a province row; nothing for a null row.
    void SetData(int index, void* item) override;
    void OnClickThis(engine::Ref* sender);

    // The picture number (1 to 4) of a province id at an item index.
    static int PictureNumber(int provinceId, int index);
    const StaticProvinceBean* GetProvince() const { return m_pProvince; }
    int GetPicture() const { return m_iPicture; }

private:
    const StaticProvinceBean* m_pProvince = nullptr;
    int m_iPicture = 0;
};
