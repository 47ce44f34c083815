object Form1: TForm1
  Caption = 'a''b'
  BorderIcons = [biSystemMenu, biMinimize]
  object Image1: TImage
    Width = 10
  end
  object RadioGroup1: TRadioGroup
    Items.Strings = (
      'x'
      'y')
    ItemIndex = 1
    Columns = 2
  end
end
