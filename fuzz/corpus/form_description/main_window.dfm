object Form1: TForm1
  Left = 378
  Top = 231
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Form1'
  ClientHeight = 241
  ClientWidth = 344
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  OldCreateOrder = False
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 12
  object Image1: TImage
    Left = 8
    Top = 84
    Width = 150
    Height = 150
  end
  object Image2: TImage
    Left = 180
    Top = 84
    Width = 150
    Height = 150
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 8
    Width = 160
    Height = 68
    Caption = '線の端点'
    Items.Strings = (
      'PS_ENDCAP_FLAT'
      'PS_ENDCAP_ROUND'
      'PS_ENDCAP_SQUARE')
    TabOrder = 0
    OnClick = RadioGroup1Click
  end
  object RadioGroup2: TRadioGroup
    Left = 180
    Top = 8
    Width = 156
    Height = 68
    Caption = '接合スタイル'
    Items.Strings = (
      'PS_JOIN_BEVEL'
      'PS_JOIN_MITER'
      'PS_JOIN_ROUND')
    TabOrder = 1
    OnClick = RadioGroup1Click
  end
end
