# The HTML manual opened by 使用手册: its pages, the window pictures taken by the gallery, and their install rules.
