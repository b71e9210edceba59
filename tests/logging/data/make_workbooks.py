#!/usr/bin/python3
# Makes the workbooks of this folder in LibreOffice Calc, driven through its UNO interface, as a
# user would make them there: values typed in, a formula filled down, an array formula entered,
# columns formatted. Run from this folder:  /usr/bin/python3 make_workbooks.py
import os
import subprocess
import time

import uno
from com.sun.star.beans import PropertyValue

PIPE = 'workbookfixtures'


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect():
    office = subprocess.Popen(['soffice', '--headless', '--invisible', '--norestore',
                               '-env:UserInstallation=file:///tmp/workbookfixtures-profile',
                               '--accept=pipe,name=%s;urp;' % PIPE])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', local)
    for _ in range(600):
        try:
            ctx = resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % PIPE)
            return office, ctx.ServiceManager.createInstanceWithContext(
                'com.sun.star.frame.Desktop', ctx)
        except Exception:
            time.sleep(0.2)
    raise RuntimeError('LibreOffice did not answer')


def new_book(desktop, sheet_name):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0,
                                       (prop('Hidden', True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = sheet_name
    return doc, sheet


def put_row(sheet, row, values):
    for column, value in enumerate(values):
        cell = sheet.getCellByPosition(column, row)
        if isinstance(value, str):
            cell.String = value
        else:
            cell.Value = value


def fill_down(sheet, column, first_row, last_row, formula):
    # The formula typed into the first cell and filled down over the rest, as Ctrl+D does.
    sheet.getCellByPosition(column, first_row).Formula = formula
    cells = sheet.getCellRangeByPosition(column, first_row, column, last_row)
    cells.fillAuto(uno.Enum('com.sun.star.sheet.FillDirection', 'TO_BOTTOM'), 1)


def format_key(doc, code):
    locale = uno.createUnoStruct('com.sun.star.lang.Locale')
    key = doc.NumberFormats.queryKey(code, locale, False)
    return key if key != -1 else doc.NumberFormats.addNew(code, locale)


def save(doc, name, template):
    url = uno.systemPathToFileUrl(os.path.abspath(name))
    filt = 'MS Excel 97 Vorlage/Template' if template else 'MS Excel 97'
    doc.storeToURL(url, (prop('FilterName', filt), prop('Overwrite', True)))
    doc.close(True)


def main():
    office, desktop = connect()
    try:
        header = ['Time', 'A', 'B', 'C']

        # A template whose column E counts the characters of column B, filled down over E1:E2.
        doc, sheet = new_book(desktop, 'Real-Time')
        put_row(sheet, 0, header)
        fill_down(sheet, 4, 0, 1, '=LEN(B1)')
        save(doc, 'filled_down.xlt', True)

        # A template with the array formula {=LEN(A1:B1)} over E1:F1.
        doc, sheet = new_book(desktop, 'Real-Time')
        put_row(sheet, 0, header)
        sheet.getCellRangeByName('E1:F1').setArrayFormula('=LEN(A1:B1)')
        save(doc, 'array_formula.xlt', True)

        # A template whose columns B, C and D are formatted "0.00", "0%" and bold, and row 5
        # "0.000".
        doc, sheet = new_book(desktop, 'Real-Time')
        columns = sheet.Columns
        columns.getByIndex(1).NumberFormat = format_key(doc, '0.00')
        columns.getByIndex(2).NumberFormat = format_key(doc, '0%')
        columns.getByIndex(3).CharWeight = 150.0   # bold
        sheet.Rows.getByIndex(4).NumberFormat = format_key(doc, '0.000')
        put_row(sheet, 0, header)
        for column in range(1, 4):   # the header itself keeps the plain format
            sheet.getCellByPosition(column, 0).setPropertyToDefault('NumberFormat')
            sheet.getCellByPosition(column, 0).setPropertyToDefault('CharWeight')
        save(doc, 'column_formats.xlt', True)

        # Today's log workbook as the program wrote it (header, two rows, "EOF"), then edited:
        # G2 "=B2*2" filled down over G2:G3 and H1 "=COUNTA(A1:A200)".
        doc, sheet = new_book(desktop, 'Real-Time')
        put_row(sheet, 0, header)
        put_row(sheet, 1, ['2024-01-05 09:58:00', 1, 2, 3])
        put_row(sheet, 2, ['2024-01-05 09:59:00', 4, 5, 6])
        put_row(sheet, 3, ['EOF'])
        fill_down(sheet, 6, 1, 2, '=B2*2')
        sheet.getCellByPosition(7, 0).Formula = '=COUNTA(A1:A200)'
        save(doc, 'todays_log_filled_down.xls', False)
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait()


if __name__ == '__main__':
    main()
