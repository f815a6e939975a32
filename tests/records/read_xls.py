# Reads the first worksheet of an Excel 97-2003 file with xlrd, an independent reader, and prints
# it as JSON: the sheet's size and each cell as [type, value] (type 1 is text, 0 empty).
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
cells = [[[sheet.cell_type(r, c), sheet.cell_value(r, c)] for c in range(sheet.ncols)]
         for r in range(sheet.nrows)]
json.dump({"sheets": book.sheet_names(), "nrows": sheet.nrows, "ncols": sheet.ncols,
           "cells": cells}, sys.stdout, ensure_ascii=False)
