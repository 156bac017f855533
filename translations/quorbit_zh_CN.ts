<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>已用时间：%1
剩余时间：正在估算...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>已用时间：%1
剩余时间：约 %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>已转换 %1 个，失败 %2 个</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>显示 quorbit</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>已转换 1 个文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>已转换 %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>正在转换 1 个文件</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>正在转换 %n 个文件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>自定义...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>单声道</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4（兼容 DivX/XviD）</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>完全不压缩</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>XviD MPEG-4 编码器</translation>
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
        <translation>DVD - PAL 标准</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL 宽屏</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC 标准</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC 宽屏</translation>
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
        <translation>无法加载：%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>其名称包含双引号或换行符，无法传给编码器；请重命名该文件后再添加</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>未添加任何 FLV 文件！</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>输出文件夹不存在！</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>无法使用输出文件夹的名称：其中包含双引号或换行符。</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>已覆盖</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>发生了意外错误。</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>源文件没有声音，因此没有可放入 MP3 的内容</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>源文件中没有此类输出可以容纳的内容</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>源文件不是编码器可读取的视频，或已损坏</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>无法读取源文件</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>无法写入输出文件夹</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>源文件已不存在</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>输出文件夹不存在</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>源文件时长不足一秒</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>编码器未找到时长</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>编码器失败</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>编码器没有写入任何输出</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>后台进程未报告即已结束</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>无法打开其消息窗口</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>输出文件的名称对其所在文件夹来说太长</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>转换期间出现了同名文件，已保留原样</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>同名文件已存在且可能不完整；勾选覆盖即可重新转换</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>编码器被信号 %1 终止</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>编码器以状态 %1 结束</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>编码器在 %1 毫秒内没有进展</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>源文件 %1 秒内没有响应</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>输出文件名 %1 处是一个符号链接</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>输出文件名 %1 处是一个文件夹</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>无法创建输出文件：%1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>无法启动后台进程：%1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1（编码器：%2）</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>无法生成缩略图 %1：%2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>无法将任务交给后台进程：%1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>编码器在 1 分钟内没有进展</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>编码器在 1 秒内没有进展</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>编码器在 %n 分钟内没有进展</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>编码器在 %n 秒内没有进展</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>它没有名称</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>它是一个符号链接</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>它不是文件夹</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>它属于其他用户</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>其他用户可以写入它</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>无法创建它：%1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>无法检查它：%1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>无法使用系统文件夹 %1：%2。</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>它不是普通文件。</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>文件短于 %1 字节。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>无法创建文件“%1”。%2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 kbps，%2 Hz，%3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>MP3 音频，%1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1，音频 %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1，视频 %2 kbps，%3 fps，%4x%5，音频 %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1，视频 %2 kbps，%3 fps，音频 %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1，视频 %2 kbps，%3x%4，音频 %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1，视频 %2 kbps，音频 %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>无法使用系统文件夹 %1：其名称包含双引号或换行符。</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>无法使用程序文件夹 %1：其名称包含双引号或换行符。</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>请在退出前停止转换！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>添加源视频</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Flash 视频文件 (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>无法打开帮助页面。它们位于 %1（或程序旁的 help/ 中）。</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>无法打开帮助页面。它们位于 %1。</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>转换 FLV 文件</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>%n 个 FLV 文件中有 %1 个无法转换！</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>%n 个 FLV 文件中有 %1 个被跳过：同名文件已存在且可能不完整。</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>所有 FLV 文件均已转换！</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>选择要转换的 Flash FLV 文件</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>FLV 文件</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>添加...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>输出选项</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>输出文件夹：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>输出格式：</translation>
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
        <translation>高级...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>输出文件已存在时覆盖（不勾选则跳过）</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>完成后打开输出文件夹</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>更多下载</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>在线帮助</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>转换进度</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>正在加载...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>输出格式设置</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>输出格式</translation>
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
        <translation>视频选项</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>编码器：</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>比特率：</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>视频比特率</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>帧率：</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>画面尺寸：</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>画面尺寸</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>音频选项</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>音频比特率</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>声道：</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>视频的宽度和高度不能小于 10。</translation>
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
        <translation>关闭</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>增加</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>减少</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>无法读取皮肤文件！</translation>
    </message>
</context>
</TS>
