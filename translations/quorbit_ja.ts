<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>経過時間: %1
残り時間: 推定中...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>経過時間: %1
残り時間: 約 %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>変換 %1 件、失敗 %2 件</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>quorbit を表示</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 個のファイルを変換しました</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n 個のファイルを変換しました</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>1 個のファイルを変換中</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>%n 個のファイルを変換中</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>元のまま</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>カスタム...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>利用不可</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (DivX/XviD 互換)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>非圧縮</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>XviD MPEG-4 コーデック</translation>
    </message>
    <message>
        <source>H264/AVC (Advanced Video Coding)</source>
        <translation>H264/AVC (Advanced Video Coding)</translation>
    </message>
    <message>
        <source>MPEG1</source>
        <translation>MPEG1</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation>MPEG2</translation>
    </message>
    <message>
        <source>VCD - PAL</source>
        <translation>VCD - PAL</translation>
    </message>
    <message>
        <source>VCD - NTSC</source>
        <translation>VCD - NTSC</translation>
    </message>
    <message>
        <source>SVCD - PAL</source>
        <translation>SVCD - PAL</translation>
    </message>
    <message>
        <source>SVCD - NTSC</source>
        <translation>SVCD - NTSC</translation>
    </message>
    <message>
        <source>DVD - PAL Standard</source>
        <translation>DVD - PAL 標準</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL ワイド</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC 標準</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC ワイド</translation>
    </message>
    <message>
        <source>Windows Media Video V7</source>
        <translation>Windows Media Video V7</translation>
    </message>
    <message>
        <source>Windows Media Video V8</source>
        <translation>Windows Media Video V8</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>quorbit::JobQueue</name>
    <message>
        <source>Failed to load: %1</source>
        <translation>読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>名前に二重引用符か改行が含まれており、エンコーダーに渡せません。ファイル名を変更してから追加してください</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>FLV ファイルが追加されていません。</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>出力フォルダーが存在しません。</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>出力フォルダーの名前は使用できません。二重引用符か改行が含まれています。</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>予期しないエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>ソースに音声がないため、MP3 に入れるものがありません</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>ソースにはこの出力形式に入れられるものがありません</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>ソースがエンコーダーで読めない動画か、破損しています</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>ソースを読み取れません</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>出力フォルダーに書き込めません</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>ソースファイルがもうありません</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>出力フォルダーが存在しません</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>ソースの長さが 1 秒未満です</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>エンコーダーが再生時間を検出できませんでした</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>エンコーダーが失敗しました</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>エンコーダーが何も出力しませんでした</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>バックグラウンド処理が報告なしに終了しました</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>メッセージウィンドウを開けませんでした</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>出力ファイルの名前がフォルダーに対して長すぎます</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>変換中に同じ名前のファイルが作成されたため、そのままにしました</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>同じ名前のファイルがあり、未完成の可能性があります。上書きをオンにすると変換し直します</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>エンコーダーがシグナル %1 で終了しました</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>エンコーダーがステータス %1 で終了しました</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>エンコーダーが %1 ミリ秒間進みませんでした</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>ソースが %1 秒間応答しませんでした</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>出力ファイル名 %1 にシンボリックリンクがあります</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>出力ファイル名 %1 にフォルダーがあります</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>出力ファイルを作成できません: %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>バックグラウンド処理を開始できません: %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (エンコーダー: %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>サムネイル %1 を作成できませんでした: %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>ジョブをバックグラウンド処理に渡せませんでした: %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>エンコーダーが 1 分間進みませんでした</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>エンコーダーが 1 秒間進みませんでした</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>エンコーダーが %n 分間進みませんでした</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>エンコーダーが %n 秒間進みませんでした</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>名前がありません</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>シンボリックリンクです</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>フォルダーではありません</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>別のユーザーのものです</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>他のユーザーが書き込めます</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>作成できません: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>確認できません: %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>システムフォルダー %1 は使用できません: %2。</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>ファイルが %1 バイトより短いです。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を開けません。%2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を作成できません。%2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 kbps、%2 Hz、%3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>MP3 オーディオ、%1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1、音声 %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1、映像 %2 kbps、%3 fps、%4x%5、音声 %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1、映像 %2 kbps、%3 fps、音声 %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1、映像 %2 kbps、%3x%4、音声 %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1、映像 %2 kbps、音声 %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>停止中...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>システムフォルダー %1 は使用できません。名前に二重引用符か改行が含まれています。</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>プログラムフォルダー %1 は使用できません。名前に二重引用符か改行が含まれています。</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>終了する前に変換を停止してください。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>元の動画を追加</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Flash 動画ファイル (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>出力フォルダーの選択</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>ヘルプページを開けませんでした。%1 (またはプログラムと同じ場所の help/) にあります。</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>ヘルプページを開けませんでした。%1 にあります。</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>FLV ファイルを変換</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>%n 個の FLV ファイルのうち %1 個を変換できませんでした。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>%n 個の FLV ファイルのうち %1 個をスキップしました。同じ名前のファイルがあり、未完成の可能性があります。</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>すべての FLV ファイルを変換しました。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>変換する Flash FLV ファイルを選択</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>FLV ファイル</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>追加...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>出力オプション</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>出力フォルダー:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>出力形式:</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>詳細設定...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>出力ファイルが既にあれば上書き (オフでスキップ)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>完了後に出力フォルダーを開く</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>オンラインヘルプ</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>変換の進行状況</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>出力形式の設定</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>出力形式</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>映像オプション</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>コーデック:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>コーデック</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>ビット率:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>映像ビットレート</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>フレーム率:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>画面サイズ:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>画面サイズ</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>音声オプション</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>音声ビットレート</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>周波数:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>チャンネル:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>動画の幅と高さは 10 以上にしてください。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>増やす</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>減らす</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>スキンファイルを読み込めませんでした。</translation>
    </message>
</context>
</TS>
