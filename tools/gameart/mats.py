MATS = []
