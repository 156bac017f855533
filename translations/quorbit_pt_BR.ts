<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>Tempo decorrido: %1
Tempo restante: estimando...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>Tempo decorrido: %1
Tempo restante: cerca de %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 convertidos, %2 com falha</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>Mostrar quorbit</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 arquivo convertido</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n arquivo convertido</numerusform>
            <numerusform>%n arquivos convertidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Convertendo 1 arquivo</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Convertendo %n arquivo</numerusform>
            <numerusform>Convertendo %n arquivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizado...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Não disponível</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (compatível com DivX/XviD)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>Sem compressão</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>Codec XviD MPEG-4</translation>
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
        <translation>DVD - PAL padrão</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL widescreen</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC padrão</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC widescreen</translation>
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
        <translation>Falha ao carregar: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>o nome contém aspas duplas ou uma quebra de linha, que não podem ser passadas ao codificador; renomeie o arquivo para adicioná-lo</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>Nenhum arquivo FLV adicionado!</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>A pasta de saída não existe!</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>O nome da pasta de saída não pode ser usado: ele contém aspas duplas ou uma quebra de linha.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignorado</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>Substituído</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ocorreu um erro inesperado.</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>o disco está cheio</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>a origem não tem som, então não há nada para pôr em um MP3</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>a origem não contém nada que este tipo de saída possa guardar</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>a origem não é um vídeo que o codificador consiga ler, ou está danificada</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>não é possível ler a origem</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>não é possível gravar na pasta de saída</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>o arquivo de origem não existe mais</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>a pasta de saída não existe</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>a origem dura menos de um segundo</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>o codificador não encontrou a duração</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>o codificador falhou</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>o codificador não gravou nenhuma saída</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>o processo em segundo plano terminou sem relatório</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>não foi possível abrir sua janela de mensagens</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>o nome do arquivo de saída é longo demais para a pasta</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>um arquivo com este nome foi criado durante a conversão e foi deixado como está</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>existe um arquivo com este nome que pode estar incompleto; marque substituir para convertê-lo novamente</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>o codificador foi encerrado pelo sinal %1</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>o codificador terminou com o status %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>o codificador não avançou por %1 ms</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>a origem não respondeu por %1 s</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>há um link simbólico com o nome do arquivo de saída %1</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>há uma pasta com o nome do arquivo de saída %1</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>não é possível criar o arquivo de saída: %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>não foi possível iniciar o processo em segundo plano: %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (codificador: %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>não foi possível criar a miniatura %1: %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>não foi possível passar a tarefa ao processo em segundo plano: %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>o codificador não avançou por 1 minuto</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>o codificador não avançou por 1 segundo</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>o codificador não avançou por %n minuto</numerusform>
            <numerusform>o codificador não avançou por %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>o codificador não avançou por %n segundo</numerusform>
            <numerusform>o codificador não avançou por %n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>ela não tem nome</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>ela é um link simbólico</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>ela não é uma pasta</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>ela pertence a outro usuário</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>outros usuários podem gravar nela</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>ela não pode ser criada: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>ela não pode ser examinada: %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>A pasta do sistema %1 não pode ser usada: %2.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Não é um arquivo comum.</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>O arquivo tem menos de %1 bytes.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Não é possível abrir o arquivo “%1”. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Não é possível criar o arquivo “%1”. %2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 kbps, %2 Hz, %3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>Áudio MP3, %1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1, áudio %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1, vídeo %2 kbps, %3 fps, %4x%5, áudio %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1, vídeo %2 kbps, %3 fps, áudio %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1, vídeo %2 kbps, %3x%4, áudio %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1, vídeo %2 kbps, áudio %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Parando...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>A pasta do sistema %1 não pode ser usada: o nome contém aspas duplas ou uma quebra de linha.</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>A pasta do programa %1 não pode ser usada: o nome contém aspas duplas ou uma quebra de linha.</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>Pare a conversão antes de sair!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>Adicionar vídeo de origem</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Arquivos de vídeo Flash (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>Selecionar pasta de saída</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>Não foi possível abrir as páginas de ajuda. Elas estão em %1 (ou em help/ ao lado do programa).</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>Não foi possível abrir as páginas de ajuda. Elas estão em %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>Converter arquivos FLV</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>%1 de %n arquivo FLV não pôde ser convertido!</numerusform>
            <numerusform>%1 de %n arquivos FLV não puderam ser convertidos!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>%1 de %n arquivo FLV foi ignorado: existe um arquivo com esse nome que pode estar incompleto.</numerusform>
            <numerusform>%1 de %n arquivos FLV foram ignorados: existe um arquivo com esse nome que pode estar incompleto.</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>Todos os arquivos FLV foram convertidos!</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>Selecione os arquivos Flash FLV para converter</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>Arquivo FLV</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Adicionar...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>Opções de saída</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Pasta de saída:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato:</translation>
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
        <translation>Avançado...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>Substituir o arquivo de saída se existir (senão, ignorar)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>Abrir a pasta de saída ao concluir</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Ajuda online</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Progresso da conversão</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>Carregando...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>Configurações do formato de saída</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de saída</translation>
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
        <translation>Opções de vídeo</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Taxa:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>Taxa de bits de vídeo</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Quadros/s:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Quadros por segundo</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Tamanho do quadro</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largura:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Opções de áudio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Taxa de bits de áudio</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Amostragem:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Taxa de amostragem</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canais:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>A largura e a altura do vídeo não devem ser menores que 10.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Diminuir</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>Não foi possível ler o arquivo de tema!</translation>
    </message>
</context>
</TS>
