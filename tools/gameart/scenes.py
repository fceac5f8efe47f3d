def room(): pass
def clearing(): pass
