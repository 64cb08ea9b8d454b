-- Shop items and single offers.

-- shop: every tab and way of paying: 100 coins cost about 1 ruby, energy about 1 ruby per point, a 60-ruby cash pack $0.99 with bigger packs up to 25% bonus and reputation for VIP; videos and play time pay small amounts; equipment packs cost 5,000 coins (recruit) or 150 rubies (champion) per draw.
INSERT INTO shop (id, package, key_name, key_description, link_icon, loai_tien, loai_tien_override, price, price_sale, price_override, amount, amount_bonus, items_data, additional_data, iap_product_id) VALUES
    ('goi vang 1', 'tieu dung/coin', 'goi vang 1', 'goi vang 1', 'Icon/Shop/goi vang 1', 'ruby', '', 50.0, 50.0, 0.0, 5000.0, 0.0, '', '', ''),
    ('goi vang 2', 'tieu dung/coin', 'goi vang 2', 'goi vang 2', 'Icon/Shop/goi vang 2', 'ruby', '', 100.0, 100.0, 0.0, 10000.0, 2000.0, '', '', ''),
    ('goi vang 3', 'tieu dung/coin', 'goi vang 3', 'goi vang 3', 'Icon/Shop/goi vang 3', 'ruby', '', 220.0, 200.0, 0.0, 24000.0, 6000.0, '', '', ''),
    ('goi vang quang cao', 'tieu dung/coin', 'goi vang quang cao', 'goi vang quang cao', 'Icon/Shop/goi vang quang cao', 'ads', '', 1.0, 1.0, 0.0, 1500.0, 0.0, '', '', ''),
    ('goi vang online', 'tieu dung/coin', 'goi vang online', 'goi vang online', 'Icon/Shop/goi vang online', 'online', '', 30.0, 30.0, 0.0, 3000.0, 0.0, '', '', ''),
    ('goi ruby 1', 'tieu dung/ruby', 'goi ruby 1', 'goi ruby 1', 'Icon/Shop/goi ruby 1', 'cash', '', 0.99, 0.99, 0.0, 60.0, 0.0, '{"id": "diem danh vong", "amount": 10}', '', 'thornvale.ruby.60'),
    ('goi ruby 2', 'tieu dung/ruby', 'goi ruby 2', 'goi ruby 2', 'Icon/Shop/goi ruby 2', 'cash', '', 4.99, 4.99, 0.0, 300.0, 30.0, '{"id": "diem danh vong", "amount": 50}', '', 'thornvale.ruby.330'),
    ('goi ruby 3', 'tieu dung/ruby', 'goi ruby 3', 'goi ruby 3', 'Icon/Shop/goi ruby 3', 'cash', '', 9.99, 9.99, 0.0, 600.0, 100.0, '{"id": "diem danh vong", "amount": 100}', '', 'thornvale.ruby.700'),
    ('goi ruby 4', 'tieu dung/ruby', 'goi ruby 4', 'goi ruby 4', 'Icon/Shop/goi ruby 4', 'cash', '', 24.99, 24.99, 0.0, 1600.0, 400.0, '{"id": "diem danh vong", "amount": 250}', '', 'thornvale.ruby.2000'),
    ('goi ruby quang cao', 'tieu dung/ruby', 'goi ruby quang cao', 'goi ruby quang cao', 'Icon/Shop/goi ruby quang cao', 'ads', '', 3.0, 3.0, 0.0, 10.0, 0.0, '', '', ''),
    ('goi nang luong 1', 'tieu dung/hoat luc', 'goi nang luong 1', 'goi nang luong 1', 'Icon/Shop/goi nang luong 1', 'ruby', '', 20.0, 20.0, 0.0, 20.0, 0.0, '', '', ''),
    ('goi nang luong 2', 'tieu dung/hoat luc', 'goi nang luong 2', 'goi nang luong 2', 'Icon/Shop/goi nang luong 2', 'ruby', '', 50.0, 45.0, 0.0, 60.0, 0.0, '', '', ''),
    ('goi nang luong quang cao', 'tieu dung/hoat luc', 'goi nang luong quang cao', 'goi nang luong quang cao', 'Icon/Shop/goi nang luong quang cao', 'ads', '', 1.0, 1.0, 0.0, 10.0, 0.0, '', '', ''),
    ('goi nang luong online', 'tieu dung/hoat luc', 'goi nang luong online', 'goi nang luong online', 'Icon/Shop/goi nang luong online', 'online', '', 20.0, 20.0, 0.0, 10.0, 0.0, '', '', ''),
    ('ho tro sach bang', 'tieu dung/ho tro', 'ho tro sach bang', 'ho tro sach bang', 'Icon/Shop/ho tro sach bang', 'coin', 'ruby', 3000.0, 3000.0, 15.0, 1.0, 0.0, 'sach ma phap bang 1', '', ''),
    ('ho tro sach hoa', 'tieu dung/ho tro', 'ho tro sach hoa', 'ho tro sach hoa', 'Icon/Shop/ho tro sach hoa', 'coin', 'ruby', 3000.0, 3000.0, 15.0, 1.0, 0.0, 'sach ma phap hoa 1', '', ''),
    ('ho tro tang damage', 'tieu dung/ho tro', 'ho tro tang damage', 'ho tro tang damage', 'Icon/Shop/ho tro tang damage', 'coin', 'nguyen lieu', 2000.0, 2000.0, 20.0, 1.0, 0.0, 'tang damage', 'bot cuong hoa', ''),
    ('ho tro tang def', 'tieu dung/ho tro', 'ho tro tang def', 'ho tro tang def', 'Icon/Shop/ho tro tang def', 'nguyen lieu', '', 20.0, 20.0, 0.0, 1.0, 0.0, 'tang def', 'bot cuong hoa', ''),
    ('ho tro x2 coin', 'tieu dung/ho tro', 'ho tro x2 coin', 'ho tro x2 coin', 'Icon/Shop/ho tro x2 coin', 'ruby', '', 20.0, 20.0, 0.0, 1.0, 0.0, 'x2 coin', '', ''),
    ('ho tro x2 exp', 'tieu dung/ho tro', 'ho tro x2 exp', 'ho tro x2 exp', 'Icon/Shop/ho tro x2 exp', 'ruby', '', 20.0, 20.0, 0.0, 1.0, 0.0, 'x2 exp', '', ''),
    ('combo tan thu', 'dac biet/combo', 'combo tan thu', 'combo tan thu', 'Icon/Shop/combo tan thu', 'cash', '', 1.99, 1.99, 0.0, 1.0, 0.0, '[{"id": "coin", "so_luong": 20000}, {"id": "ruby", "so_luong": 100}, {"id": "bot cuong hoa", "so_luong": 50}, {"id": "ruong trang bi 2", "so_luong": 1}]', '', 'thornvale.combo.starter'),
    ('combo chien binh', 'dac biet/combo', 'combo chien binh', 'combo chien binh', 'Icon/Shop/combo chien binh', 'cash', '', 4.99, 4.99, 0.0, 1.0, 0.0, '[{"id": "coin", "so_luong": 50000}, {"id": "bot luyen kim", "so_luong": 30}, {"id": "ruong trang bi 3", "so_luong": 2}, {"id": "diem danh vong", "so_luong": 50}]', '', 'thornvale.combo.warrior'),
    ('combo hang ngay', 'dac biet/combo', 'combo hang ngay', 'combo hang ngay', 'Icon/Shop/combo hang ngay', 'ruby', '', 150.0, 120.0, 0.0, 1.0, 0.0, '[{"id": "energy", "so_luong": 30}, {"id": "ve quay", "so_luong": 3}, {"id": "goi ho tro", "so_luong": 1}]', '', ''),
    ('trang bi tan thu x1', 'trang bi/tan thu', 'trang bi tan thu x1', 'trang bi tan thu x1', 'Icon/Shop/trang bi tan thu x1', 'coin', '', 5000.0, 5000.0, 0.0, 1.0, 0.0, '{"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "shop/tan thu/trang bi hoac nguyen lieu", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/tan thu/pham chat", "sao": "shop/tan thu/sao", "nguyen_lieu": "shop/tan thu/nguyen lieu"}}', '', ''),
    ('trang bi tan thu x5', 'trang bi/tan thu', 'trang bi tan thu x5', 'trang bi tan thu x5', 'Icon/Shop/trang bi tan thu x5', 'coin', '', 24000.0, 22000.0, 0.0, 5.0, 0.0, '{"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "shop/tan thu/trang bi hoac nguyen lieu", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/tan thu/pham chat", "sao": "shop/tan thu/sao", "nguyen_lieu": "shop/tan thu/nguyen lieu"}}', '', ''),
    ('trang bi cao cap x1', 'trang bi/cao cap', 'trang bi cao cap x1', 'trang bi cao cap x1', 'Icon/Shop/trang bi cao cap x1', 'ruby', '', 150.0, 150.0, 0.0, 1.0, 0.0, '{"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "shop/cao cap/trang bi hoac nguyen lieu", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/cao cap/pham chat", "sao": "shop/cao cap/sao", "nguyen_lieu": "shop/cao cap/nguyen lieu"}}', '', ''),
    ('trang bi cao cap x10', 'trang bi/cao cap', 'trang bi cao cap x10', 'trang bi cao cap x10', 'Icon/Shop/trang bi cao cap x10', 'ruby', '', 1500.0, 1350.0, 0.0, 10.0, 0.0, '{"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "shop/cao cap/trang bi hoac nguyen lieu", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/cao cap/pham chat", "sao": "shop/cao cap/sao", "nguyen_lieu": "shop/cao cap/nguyen lieu"}}', '', ''),
    ('trang bi cao cap quang cao', 'trang bi/cao cap', 'trang bi cao cap quang cao', 'trang bi cao cap quang cao', 'Icon/Shop/trang bi cao cap quang cao', 'ads', '', 3.0, 3.0, 0.0, 1.0, 0.0, '{"bang_ti_le": {"trang_bi_hoac_nguyen_lieu": "shop/cao cap/trang bi hoac nguyen lieu", "loai_trang_bi": "shop/loai trang bi", "pham_chat": "shop/cao cap/pham chat", "sao": "shop/cao cap/sao", "nguyen_lieu": "shop/cao cap/nguyen lieu"}}', '', '');

-- shop_single: a skill reset costs 50 rubies; an attribute point 20, a skill point 30 and a spin ticket 20.
INSERT INTO shop_single (id, loai_tien, price, amount) VALUES
    ('tay diem ky nang', 'ruby', 50.0, 1.0),
    ('diem thuoc tinh', 'ruby', 20.0, 1.0),
    ('diem ky nang', 'ruby', 30.0, 1.0),
    ('ve quay', 'ruby', 20.0, 1.0);
