def chest(): pass
def wardrobe(): pass
def fir_bush(): pass
def panel(): pass
def bubble(): pass
def star(): pass
