-- Probability and parameter tables (bang_ti_le): weights are percentages summing to 100
-- unless said otherwise; the key order is the draw order.

-- bang_ti_le: kills pay 20 experience and 10 coins per enemy level; a kill drops something about one time in five (rubies, powders, and an item of the level's type 3% of the time); harder difficulties raise enemy levels by 1.5 and 2 and drop 1-2 then 2-3 star items; chests and packs get better with their tier.
INSERT INTO bang_ti_le (id, data_json) VALUES
    ('adventure/exp', '20'),
    ('adventure/coin', '10'),
    ('adventure/pham chat', '{"pho_thong": 60, "thanh_dong": 25, "bach_ngan": 10, "su_thi": 4, "huyen_thoai": 1}'),
    ('adventure/sao/do kho 0', '{"1": 100}'),
    ('adventure/sao/do kho 1', '{"1": 60, "2": 40}'),
    ('adventure/sao/do kho 2', '{"2": 70, "3": 30}'),
    ('adventure/fall item/1,6,11', '{"ruby": {"ti_le": 2, "so_luong": 2}, "bot cuong hoa": {"ti_le": 12, "so_luong": 2}, "bot luyen kim": {"ti_le": 4, "so_luong": 1}, "vu_khi": {"ti_le": 3, "so_luong": 1}}'),
    ('adventure/fall item/2,7,12', '{"ruby": {"ti_le": 2, "so_luong": 2}, "bot cuong hoa": {"ti_le": 12, "so_luong": 2}, "bot luyen kim": {"ti_le": 4, "so_luong": 1}, "mu": {"ti_le": 3, "so_luong": 1}}'),
    ('adventure/fall item/3,8,13', '{"ruby": {"ti_le": 2, "so_luong": 2}, "bot cuong hoa": {"ti_le": 12, "so_luong": 2}, "bot luyen kim": {"ti_le": 4, "so_luong": 1}, "ao": {"ti_le": 3, "so_luong": 1}}'),
    ('adventure/fall item/4,9,14', '{"ruby": {"ti_le": 2, "so_luong": 2}, "bot cuong hoa": {"ti_le": 12, "so_luong": 2}, "bot luyen kim": {"ti_le": 4, "so_luong": 1}, "quan": {"ti_le": 3, "so_luong": 1}}'),
    ('adventure/fall item/5,10,15', '{"ruby": {"ti_le": 2, "so_luong": 2}, "bot cuong hoa": {"ti_le": 12, "so_luong": 2}, "bot luyen kim": {"ti_le": 4, "so_luong": 1}, "vu_khi": {"ti_le": 1.5, "so_luong": 1}, "ao": {"ti_le": 1.5, "so_luong": 1}, "quan": {"ti_le": 1.5, "so_luong": 1}, "mu": {"ti_le": 1.5, "so_luong": 1}}'),
    ('adventure/multi enemy level/do kho 1', '1.5'),
    ('adventure/multi enemy level/do kho 2', '2'),
    ('ruong trang bi/ti le loai trang bi', '{"vu_khi": 25, "ao": 25, "quan": 25, "mu": 25}'),
    ('ruong trang bi/ti le pham chat', '{"pho_thong": 40, "thanh_dong": 35, "bach_ngan": 17, "su_thi": 6, "huyen_thoai": 2}'),
    ('ruong trang bi 1/ti le sao', '{"1": 70, "2": 30}'),
    ('ruong trang bi 2/ti le sao', '{"2": 60, "3": 40}'),
    ('ruong trang bi 3/ti le sao', '{"3": 60, "4": 30, "5": 10}'),
    ('shop/loai trang bi', '{"vu_khi": 25, "ao": 25, "quan": 25, "mu": 25}'),
    ('shop/tan thu/trang bi hoac nguyen lieu', '{"trang_bi": 60, "nguyen_lieu": 40}'),
    ('shop/tan thu/pham chat', '{"pho_thong": 50, "thanh_dong": 35, "bach_ngan": 15}'),
    ('shop/tan thu/sao', '{"1": 60, "2": 40}'),
    ('shop/tan thu/nguyen lieu', '{"bot cuong hoa": {"ti le": 50, "so luong": 10}, "bot luyen kim": {"ti le": 30, "so luong": 3}, "ve quay": {"ti le": 20, "so luong": 1}}'),
    ('shop/cao cap/trang bi hoac nguyen lieu', '{"trang_bi": 70, "nguyen_lieu": 30}'),
    ('shop/cao cap/pham chat', '{"thanh_dong": 40, "bach_ngan": 35, "su_thi": 20, "huyen_thoai": 5}'),
    ('shop/cao cap/sao', '{"2": 40, "3": 35, "4": 20, "5": 5}'),
    ('shop/cao cap/nguyen lieu', '{"bot cuong hoa": {"ti le": 40, "so luong": 30}, "bot luyen kim": {"ti le": 35, "so luong": 10}, "ve quay": {"ti le": 15, "so luong": 3}, "ruong trang bi 3": {"ti le": 10, "so luong": 1}}');
